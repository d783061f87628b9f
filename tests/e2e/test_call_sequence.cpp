// The three programs run whole on the X server that DISPLAY names, with
// call_recorder preloaded: the SDL, SDL_mixer and GL calls that each program
// makes, in order and with their values, from the start-up through every
// frame to the shutdown, on each of the three ways a run ends (the music's
// end, Escape, a quit event), and where among them the program writes on
// standard output. The recorder scripts the clock, the events and the loop
// test that finds the music ended, so every elapsed time, every number that
// Space prints and the number of frames drawn are exact, however fast the
// machine draws.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

extern char **environ;

namespace {

struct Program {
    const char *name; // in the test's name
    const char *path;
    const char *width;
    const char *height;
    const char *flags; // SDL_SetVideoMode's, as the record writes them
};

const Program PROGRAMS[] = {
    {"fullscreen", QUILLMERE_DEMO_FULLSCREEN, "800", "600", "0xa0000007"},
    {"window_640", QUILLMERE_DEMO_WINDOW_640, "640", "480", "0x20000007"},
    {"window_800", QUILLMERE_DEMO_WINDOW_800, "800", "600", "0x20000007"},
};

enum class Ending { MusicEnd, Escape, Quit };

const char *endingName(Ending ending) {
    switch (ending) {
    case Ending::MusicEnd:
        return "the music's end";
    case Ending::Escape:
        return "Escape";
    case Ending::Quit:
        return "a quit event";
    }
    return "?";
}

// One frame the program drew: its elapsed time and what it drew between the
// frame's SDL_GetTicks and its swap, batch by batch ("lines 10" is one
// GL_LINES batch of 10 vertices).
struct Frame {
    uint32_t elapsed;
    std::string drawn;
};

struct Scenario {
    const char *name;
    const char *ticks;    // what SDL_GetTicks returns: the start time, then one per frame
    const char *events;   // FRAME:EVENT pairs pushed at the start of frame FRAME's drain
    const char *musicEnd; // the loop test that finds the music ended; "": none
    Ending ending;
    std::vector<Frame> frames; // the frames drawn, all of them
    const char *printed;       // standard output, exactly
    bool withoutModel = false; // no model file in data/
};

// The model: frame 0 a triangle, frame 1 one segment. Strictly between 0 and
// 4100 ms the demo morphs frame 0 into frame 1, which draws frame 1's segment
// as five jittered copies: one GL_LINES batch of 10 vertices. At 0, at 4100
// and for a while after, it draws nothing: the next cues morph frames that
// this model lacks.
const char *const MODEL = "M 2 0\n"
                          "F 0 3\n"
                          "V 100 100 700 100\n"
                          "V 700 100 400 500\n"
                          "V 400 500 100 100\n"
                          "F 1 1\n"
                          "V 0 0 800 600\n";

// The track plays long past the end of every run: the music ends where the
// recorder halts it, or a key or quit event ends the run first.
constexpr int TRACK_MS = 20000;

const Scenario SCENARIOS[] = {
    // The loop runs until the music has ended, then shuts down.
    {"music_end", "5000,5000,6000", "", "3", Ending::MusicEnd, {{0, ""}, {1000, "lines 10"}}, ""},
    // Without a model, "Error!" and its newline reach standard output after
    // the projection is set and before the audio is opened; the music still
    // starts, and the frames draw nothing of the missing model.
    {"missing_model",
     "5000,5000,6000",
     "",
     "3",
     Ending::MusicEnd,
     {{0, ""}, {1000, ""}},
     "Error!\n",
     true},
    // Space prints the elapsed time of the frame before: 0 before the first.
    // Escape and then Space in one drain: both are handled.
    {"space_prints_the_previous_frame",
     "1000,1250,2000,2016",
     "1:down-space,2:down-space,3:down-escape,3:down-space",
     "",
     Ending::Escape,
     {{250, "lines 10"}, {1000, "lines 10"}, {1016, "lines 10"}},
     "0\n250\n1000\n"},
    // The frame in which Escape is taken is still cleared, drawn and swapped.
    {"escape_finishes_its_frame",
     "200,200,1200",
     "2:down-escape",
     "",
     Ending::Escape,
     {{0, ""}, {1000, "lines 10"}},
     ""},
    // A quit event closes the audio at once: the keys behind it are never
    // read, and its pass neither clears, draws nor swaps.
    {"quit_skips_its_frame_and_the_rest_of_the_queue",
     "3000,4000",
     "2:quit,2:down-space,2:down-escape",
     "",
     Ending::Quit,
     {{1000, "lines 10"}},
     ""},
    // SDL's millisecond counter wraps between the start and the second frame.
    {"clock_wraps_between_frames",
     "4294967000,4294967000,500,520",
     "3:down-space,3:down-escape",
     "",
     Ending::Escape,
     {{0, ""}, {796, "lines 10"}, {816, "lines 10"}},
     "796\n"},
    // Key releases, other keys and the mouse change nothing.
    {"other_events_change_nothing",
     "0,1000,4100,4200",
     "1:up-space,1:up-escape,1:down-a,1:motion,2:up-space,2:up-escape,2:down-a,3:down-escape",
     "",
     Ending::Escape,
     {{1000, "lines 10"}, {4100, ""}, {4200, ""}},
     ""},
};

// --- The record --------------------------------------------------------------

struct Call {
    int line;
    std::string text;
    std::string name;
    std::vector<std::string> args;
    std::vector<std::string> result; // the words after "->"
};

std::vector<Call> parseRecord(const std::string &text) {
    std::vector<Call> calls;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Call call{number, line, {}, {}, {}};
        std::istringstream words(line);
        words >> call.name;
        bool inResult = false;
        for (std::string word; words >> word;) {
            if (word == "->") {
                inResult = true;
            } else {
                (inResult ? call.result : call.args).push_back(word);
            }
        }
        calls.push_back(call);
    }
    return calls;
}

std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string describe(const Call &call) {
    return "line " + std::to_string(call.line) + " \"" + call.text + "\"";
}

std::string joined(const std::vector<std::string> &words) {
    std::string text;
    for (const std::string &word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

struct SequenceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the record call by call; every mismatch is a SequenceError that says
// what was expected and names the line found.
class CallReader {
  public:
    explicit CallReader(const std::vector<Call> &calls) : calls_(calls) {}

    const Call &take(const std::string &name, const char *during) {
        if (next_ >= calls_.size()) {
            throw SequenceError(std::string(during) + ": expected " + name +
                                ", but the record ends");
        }
        const Call &call = calls_[next_];
        if (call.name != name) {
            throw SequenceError(std::string(during) + ": expected " + name + ", got " +
                                describe(call));
        }
        ++next_;
        return call;
    }

    const Call &take(const std::string &name, const std::vector<std::string> &args,
                     const char *during) {
        const Call &call = take(name, during);
        if (call.args != args) {
            throw SequenceError(std::string(during) + ": expected " + name + " " + joined(args) +
                                ", got " + describe(call));
        }
        return call;
    }

    bool nextIs(const std::string &name) const {
        return next_ < calls_.size() && calls_[next_].name == name;
    }

    const Call &takeAny(const char *during) {
        if (next_ >= calls_.size()) {
            throw SequenceError(std::string(during) + ": the record ends");
        }
        return calls_[next_++];
    }

    void expectEnd(const char *during) const {
        if (next_ < calls_.size()) {
            throw SequenceError(std::string(during) + ": nothing expected, got " +
                                describe(calls_[next_]));
        }
    }

  private:
    const std::vector<Call> &calls_;
    size_t next_ = 0;
};

long number(const Call &call, const std::vector<std::string> &words, size_t index) {
    if (index >= words.size()) {
        throw SequenceError("no value " + std::to_string(index) + " in " + describe(call));
    }
    return std::stol(words[index]);
}

// The value after `key` in the result words (SDL_PollEvent's "type 2 sym 32").
long resultField(const Call &call, const std::string &key) {
    for (size_t i = 0; i + 1 < call.result.size(); ++i) {
        if (call.result[i] == key) {
            return std::stol(call.result[i + 1]);
        }
    }
    return -1;
}

// What one run did, as far as the record shows it.
struct RunRecord {
    Ending ending = Ending::MusicEnd;
    std::vector<Frame> frames;
    std::string printed; // what reached standard output, from the record's stdout lines
};

// The bytes that a stdout line stands for: its one argument, quoted, with
// \n for a newline and \xHH for a byte that is not printed as itself.
std::string writtenBytes(const Call &call) {
    const std::string &word = call.args.size() == 1 ? call.args[0] : std::string();
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') {
        throw SequenceError("a quoted text expected in " + describe(call));
    }
    std::string bytes;
    for (size_t i = 1; i + 1 < word.size(); ++i) {
        if (word[i] != '\\') {
            bytes += word[i];
        } else if (word.compare(i, 2, "\\n") == 0) {
            bytes += '\n';
            i += 1;
        } else if (word.compare(i, 2, "\\x") == 0 && i + 4 < word.size()) {
            bytes += static_cast<char>(std::stoi(word.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            throw SequenceError("a bad escape in " + describe(call));
        }
    }
    return bytes;
}

// The functions the program calls, and "stdout", what it writes on standard
// output; the recorder follows other functions that it must never call (GL
// state setters, delays, other music controls).
const std::set<std::string> PROGRAM_CALLS = {
    "stdout",
    "SDL_Init",
    "SDL_SetVideoMode",
    "SDL_ShowCursor",
    "SDL_WM_SetCaption",
    "SDL_PollEvent",
    "SDL_GetTicks",
    "SDL_GL_SwapBuffers",
    "SDL_Quit",
    "Mix_OpenAudio",
    "Mix_LoadMUS",
    "Mix_PlayMusic",
    "Mix_PlayingMusic",
    "Mix_HaltMusic",
    "Mix_FreeMusic",
    "Mix_CloseAudio",
    "glClearColor",
    "glMatrixMode",
    "glLoadIdentity",
    "glOrtho",
    "glClear",
    "glBegin",
    "glEnd",
    "glColor4f",
};

// What a frame draws between its SDL_GetTicks and its swap: GL batches, each
// "lines N" or "points N" (N vertices, and " colours M" when it sets colours
// inside), and colours set outside a batch.
std::string readDrawing(CallReader &in) {
    const char *during = "the frame's drawing";
    std::string drawn;
    while (!in.nextIs("SDL_GL_SwapBuffers")) {
        const Call &call = in.takeAny(during);
        std::string item;
        if (call.name == "glColor4f") {
            item = "colour " + joined(call.args);
        } else if (call.name == "glBegin") {
            if (call.args.size() != 1 ||
                (call.args[0] != hex(GL_LINES) && call.args[0] != hex(GL_POINTS))) {
                throw SequenceError("a batch of lines or points expected, got " + describe(call));
            }
            const Call &end = in.take("glEnd", "inside a glBegin/glEnd batch");
            const long colours = number(end, end.args, 3);
            item = (call.args[0] == hex(GL_LINES) ? "lines " : "points ") +
                   std::to_string(number(end, end.args, 1)) +
                   (colours > 0 ? " colours " + std::to_string(colours) : "");
        } else {
            throw SequenceError(std::string(during) + ": only drawing expected, got " +
                                describe(call));
        }
        drawn += (drawn.empty() ? "" : ", ") + item;
    }
    in.take("SDL_GL_SwapBuffers", during);
    return drawn;
}

RunRecord readRun(const std::vector<Call> &calls, const Program &program) {
    for (const Call &call : calls) {
        if (call.name.rfind("recorder-error", 0) == 0) {
            throw SequenceError("the recorder failed: " + describe(call));
        }
        if (PROGRAM_CALLS.count(call.name) == 0) {
            throw SequenceError("a call the program never makes: " + describe(call));
        }
    }
    CallReader in(calls);
    const char *startUp = "start-up";
    in.take("SDL_Init", {hex(SDL_INIT_AUDIO | SDL_INIT_VIDEO)}, startUp);
    in.take("SDL_SetVideoMode", {program.width, program.height, "16", program.flags}, startUp);
    in.take("SDL_ShowCursor", {"0"}, startUp);
    in.take("SDL_WM_SetCaption", {"\"Quillmere\"", "\"Quillmere\""}, startUp);
    in.take("glClearColor", {"0", "0", "0", "0"}, startUp);
    in.take("glMatrixMode", {hex(GL_PROJECTION)}, startUp);
    in.take("glLoadIdentity", {}, startUp);
    in.take("glOrtho", {"0", "800", "600", "0", "-10", "600"}, startUp);
    RunRecord run;
    if (in.nextIs("stdout")) {
        run.printed += writtenBytes(in.take("stdout", startUp));
    }
    in.take("Mix_OpenAudio", {"22050", hex(AUDIO_S16MSB), "2", "4096"}, startUp);
    const Call &load = in.take("Mix_LoadMUS", {"\"data/the.vantiline.ogg\""}, startUp);
    if (load.result.size() != 1 || load.result[0] == "(nil)") {
        throw SequenceError("the music did not load: " + describe(load));
    }
    const std::string music = load.result[0];
    in.take("Mix_PlayMusic", {music, "0"}, startUp);
    const Call &started = in.take("SDL_GetTicks", startUp);
    const auto start = static_cast<uint32_t>(number(started, started.result, 0));

    bool halted = false;
    for (;;) {
        const Call &test = in.take("Mix_PlayingMusic", "the loop test");
        if (number(test, test.result, 0) == 0) {
            run.ending = halted ? Ending::Escape : Ending::MusicEnd;
            break;
        }
        bool quit = false;
        while (!quit) {
            const Call &poll = in.take("SDL_PollEvent", "the event drain");
            if (number(poll, poll.result, 0) == 0) {
                break;
            }
            const long type = resultField(poll, "type");
            if (type == SDL_QUIT) {
                in.take("Mix_CloseAudio", {}, "the quit event");
                quit = true;
            } else if (type == SDL_KEYDOWN && resultField(poll, "sym") == SDLK_ESCAPE) {
                in.take("Mix_HaltMusic", {}, "the Escape key");
                halted = true;
            } else if (type == SDL_KEYDOWN && resultField(poll, "sym") == SDLK_SPACE) {
                run.printed += writtenBytes(in.take("stdout", "the Space key"));
            }
        }
        if (quit) {
            run.ending = Ending::Quit;
            break;
        }
        in.take("glClear", {hex(GL_COLOR_BUFFER_BIT)}, "the frame after the drain");
        const Call &now = in.take("SDL_GetTicks", "the frame after the clear");
        const auto elapsed = static_cast<uint32_t>(number(now, now.result, 0)) - start;
        run.frames.push_back({elapsed, readDrawing(in)});
    }

    const char *shutdown = "shutdown";
    in.take("SDL_ShowCursor", {"1"}, shutdown);
    in.take("Mix_FreeMusic", {music}, shutdown);
    in.take("Mix_CloseAudio", {}, shutdown);
    in.take("SDL_Quit", {}, shutdown);
    in.expectEnd("after SDL_Quit");
    return run;
}

// --- Running a program ---------------------------------------------------------

std::string readFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `argv` in `directory` with the environment `environment`, standard
// output and error to the files named; returns the exit status, or -1 with
// the process killed when it runs longer than `limit`.
int runProcess(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
               const std::filesystem::path &directory, const std::filesystem::path &out,
               const std::filesystem::path &err, std::chrono::seconds limit) {
    std::vector<char *> args;
    for (const std::string &arg : argv) {
        args.push_back(const_cast<char *>(arg.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char *> env;
    for (const std::string &entry : environment) {
        env.push_back(const_cast<char *>(entry.c_str()));
    }
    env.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0 ||
            chdir(directory.c_str()) != 0) {
            _exit(126);
        }
        execve(args[0], args.data(), env.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return 128 + WTERMSIG(status);
}

// The test's environment, with `changes` ("NAME=VALUE", or "NAME" to remove).
std::vector<std::string> environmentWith(const std::vector<std::string> &changes) {
    std::vector<std::string> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string &change : changes) {
            replaced = replaced || change.substr(0, change.find('=')) == name;
        }
        if (!replaced) {
            environment.push_back(text);
        }
    }
    for (const std::string &change : changes) {
        if (change.find('=') != std::string::npos) {
            environment.push_back(change);
        }
    }
    return environment;
}

void PrintTo(const Program &program, std::ostream *out) {
    *out << program.name;
}
void PrintTo(const Scenario &scenario, std::ostream *out) {
    *out << scenario.name;
}

class CallSequenceTest : public ::testing::TestWithParam<std::tuple<Program, Scenario>> {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillmere-calls.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
        std::filesystem::create_directories(work_ / "run" / "data");
        if (!std::get<1>(GetParam()).withoutModel) {
            std::ofstream(work_ / "run" / "data" / "model.PXQ") << MODEL;
        }
    }
    void TearDown() override {
        if (!work_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(work_, ignored);
        }
    }

    std::filesystem::path work_;
};

TEST_P(CallSequenceTest, FromStartUpToShutdown) {
    const Program &program = std::get<0>(GetParam());
    const Scenario &scenario = std::get<1>(GetParam());

    const std::filesystem::path track = work_ / "run" / "data" / "the.vantiline.ogg";
    ASSERT_EQ(runProcess({QUILLMERE_MAKE_SOUNDTRACK, "--length-ms", std::to_string(TRACK_MS),
                          track.string()},
                         environmentWith({}), work_, work_ / "track.out", work_ / "track.err",
                         std::chrono::seconds(30)),
              0)
        << readFile(work_ / "track.err");

    const char *preloaded = std::getenv("LD_PRELOAD");
    const std::string preload = std::string(QUILLMERE_CALL_RECORDER) +
                                (preloaded != nullptr && *preloaded != '\0' ? ":" : "") +
                                (preloaded != nullptr ? preloaded : "");
    const std::filesystem::path record = work_ / "calls.log";
    const int status = runProcess(
        {program.path},
        environmentWith({"LD_PRELOAD=" + preload, "QUILLMERE_CALL_LOG=" + record.string(),
                         std::string("QUILLMERE_SCRIPTED_TICKS=") + scenario.ticks,
                         std::string("QUILLMERE_SCRIPTED_EVENTS=") + scenario.events,
                         std::string("QUILLMERE_SCRIPTED_MUSIC_END=") + scenario.musicEnd,
                         "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY",
                         "SDL_VIDEODRIVER"}),
        work_ / "run", work_ / "out", work_ / "err", std::chrono::seconds(40));
    const std::string recorded = readFile(record);
    const std::string errors = readFile(work_ / "err");
    ASSERT_EQ(status, 0) << "standard error:\n" << errors << "\nrecord:\n" << recorded;

    RunRecord run;
    try {
        run = readRun(parseRecord(recorded), program);
    } catch (const SequenceError &error) {
        FAIL() << error.what() << "\nrecord:\n" << recorded.substr(0, 6000);
    }
    EXPECT_EQ(endingName(run.ending), std::string(endingName(scenario.ending)));
    ASSERT_EQ(run.frames.size(), scenario.frames.size());
    for (size_t i = 0; i < scenario.frames.size(); ++i) {
        EXPECT_EQ(run.frames[i].elapsed, scenario.frames[i].elapsed) << "frame " << i + 1;
        EXPECT_EQ(run.frames[i].drawn, scenario.frames[i].drawn) << "frame " << i + 1;
    }
    EXPECT_EQ(run.printed, scenario.printed) << "written where the record shows it";
    EXPECT_EQ(readFile(work_ / "out"), scenario.printed);
}

INSTANTIATE_TEST_SUITE_P(Programs, CallSequenceTest,
                         ::testing::Combine(::testing::ValuesIn(PROGRAMS),
                                            ::testing::ValuesIn(SCENARIOS)),
                         [](const ::testing::TestParamInfo<std::tuple<Program, Scenario>> &param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

} // namespace
