// The model file loader: the record syntax, the failures, malformed files,
// reading from a path and from a stream.
#include "line_art_model.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Frames = std::vector<std::vector<LineSegment>>;

// Seconds a load in a child process may take before it counts as never
// returning: far beyond what reading a small file costs.
constexpr unsigned CHILD_LOAD_SECONDS = 20;

// What a load should yield. The comparison stops early unless frames has exactly frameCount
// entries, so a frame that gets no F record still needs an empty {} in its place: a file with "M 3
// 0" that fills only frame 2 is written as {{}, {}, {one segment}}.
struct Expected {
    int32_t frameCount;
    int32_t headerValue;
    Frames frames; // every frame of the model, in index order
};

// The stream reads the string's own bytes; mode "r" never writes to them, which is what makes the
// const_cast acceptable. Closing the stream is left to this function, and the model is used after
// that, so it must not depend on the stream. If no stream can be made, the null returned comes
// with a recorded failure, so a test that wants null cannot pass by accident.
LineArtModel *loadText(const std::string &text) {
    FILE *stream = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    EXPECT_NE(stream, nullptr);
    if (stream == nullptr) {
        return nullptr;
    }
    LineArtModel *model = loadModelFromStream(stream);
    fclose(stream);
    return model;
}

// A failed ASSERT here leaves only this function and not the calling test, so callers still go on
// to release the model.
void expectModel(const LineArtModel *model, const Expected &want) {
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->frameCount, want.frameCount);
    EXPECT_EQ(model->headerValue, want.headerValue);
    // This must come before the loop, which indexes model->frames by the expected size. A negative
    // frameCount turns into a huge size_t and fails here as well.
    ASSERT_EQ(static_cast<size_t>(model->frameCount), want.frames.size());
    for (size_t f = 0; f < want.frames.size(); ++f) {
        const LineFrame &frame = model->frames[f];
        // The count has to match before segments[i] is read, or the inner loop could run past the
        // end of the frame's array.
        ASSERT_EQ(frame.count, static_cast<int32_t>(want.frames[f].size())) << "frame " << f;
        for (size_t i = 0; i < want.frames[f].size(); ++i) {
            const LineSegment &got = frame.segments[i];
            const LineSegment &s = want.frames[f][i];
            // Coordinates are compared exactly, without a tolerance, so a value that passed
            // through a float on its way into the model, such as 16777217, would show up here.
            EXPECT_EQ(got.x1, s.x1) << "frame " << f << " segment " << i;
            EXPECT_EQ(got.y1, s.y1) << "frame " << f << " segment " << i;
            EXPECT_EQ(got.x2, s.x2) << "frame " << f << " segment " << i;
            EXPECT_EQ(got.y2, s.y2) << "frame " << f << " segment " << i;
        }
        // A frame without segments must hold a null pointer, whether its count was given as zero
        // or negative or no F record named it.
        if (frame.count == 0) {
            EXPECT_EQ(frame.segments, nullptr) << "frame " << f;
        }
    }
}

// A segment of the four coordinates as strtod reads them.
LineSegment asRead(const char *x1, const char *y1, const char *x2, const char *y2) {
    // Going through strtod makes the expected value the very double nearest to the text, so a case
    // can spell the number exactly as its file does.
    return {strtod(x1, nullptr), strtod(y1, nullptr), strtod(x2, nullptr), strtod(y2, nullptr)};
}

// Puts the given character at index 99, behind 99 x's, so that a reader taking 99 characters at a
// time finds it at the start of its second piece. With 'V' and length 150 that piece is "V 1 2 3
// 4" and 42 spaces. The fixed part is 108 characters long, so a smaller length would cut off the
// numbers.
std::string longLine(char hundredth, size_t length) {
    std::string line(99, 'x');
    line += hundredth;
    line += " 1 2 3 4";
    line.resize(length, ' ');
    return line;
}

// Has to agree with kTwoFramesFrames below. The text line and the blank line stand between the two
// frames to show that ignored lines do not disturb the records around them.
const std::string kTwoFrames = "M 2 0\n"
                               "F 0 3\n"
                               "V 100 100 700 100\n"
                               "V 700 100 400 500\n"
                               "V 400 500 100 100\n"
                               "lines that begin with any other character are ignored\n"
                               "\n"
                               "F 1 2\n"
                               "V 120.5 80 680.25 80\n"
                               "V 400 80 400 560\n";
// Listed by frame index, not by order in the file, so the same value serves the file that gives
// frame 1 before frame 0.
const Frames kTwoFramesFrames = {
    {{100, 100, 700, 100}, {700, 100, 400, 500}, {400, 500, 100, 100}},
    {{120.5, 80, 680.25, 80}, {400, 80, 400, 560}},
};

// The name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores and must be unique within its instantiation.
struct LoadCase {
    const char *name;
    std::string text;
    Expected want;
};

class LoadsTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadsTest, ReadsTheModel) {
    LineArtModel *model = loadText(GetParam().text);
    expectModel(model, GetParam().want);
    releaseModel(model);
}

// Two rules explain the less obvious results. Numbers are read from left to right and stop at the
// first that does not parse, the rest being zero: "V 1 2 oops 4" gives {1, 2, 0, 0}, and "Very
// first segment" gives four zeros. That zero segment also uses up the one place announced by "F 0
// 1", so the V line after it is dropped. In the 99-character case the line end is left over as a
// piece of its own and must count as an ignored line.
INSTANTIATE_TEST_SUITE_P(
    Syntax, LoadsTest,
    ::testing::Values(
        LoadCase{"two_frames", kTwoFrames, {2, 0, kTwoFramesFrames}},
        LoadCase{"descending_frame_order",
                 "M 2 0\nF 1 2\nV 120.5 80 680.25 80\nV 400 80 400 560\n"
                 "F 0 3\nV 100 100 700 100\nV 700 100 400 500\nV 400 500 100 100\n",
                 {2, 0, kTwoFramesFrames}},
        LoadCase{"no_space_after_letter_trailing_words_and_crlf",
                 "M1 -7 and some words\r\nF0 1 trailing\r\nV1 2 3 4 words\r\n",
                 {1, -7, {{{1, 2, 3, 4}}}}},
        LoadCase{"tabs_signs_fractions_exponents",
                 "M\t1\t0\nF 0 1\nV\t-12.5 +3 1e2 -2.5E-1\n", {1, 0, {{{-12.5, 3, 100, -0.25}}}}},
        // Values a float cannot hold, each kept as the double strtod reads.
        LoadCase{"coordinates_kept_in_double_precision",
                 "M 1 0\nF 0 2\nV 0.1 123456789.123 1e-300 -2.718281828459045\n"
                 "V 16777217 1e300 0.30000000000000004 -4.9e-324\n",
                 {1, 0, {{asRead("0.1", "123456789.123", "1e-300", "-2.718281828459045"),
                          asRead("16777217", "1e300", "0.30000000000000004", "-4.9e-324")}}}},
        LoadCase{"last_line_without_line_end", "M 1 0\nF 0 1\nV 1 2 3 4", {1, 0, {{{1, 2, 3, 4}}}}},
        LoadCase{"indented_and_lower_case_records_ignored",
                 "M 1 0\nF 0 2\n V 9 9 9 9\nv 8 8 8 8\nf 0 0\nm 5 5\nV 1 2 3 4\n",
                 {1, 0, {{{1, 2, 3, 4}}}}},
        LoadCase{"comment_beginning_with_a_record_letter_is_that_record",
                 "M 1 0\nF 0 1\nVery first segment\nV 1 2 3 4\n", {1, 0, {{{0, 0, 0, 0}}}}},
        LoadCase{"last_frame_index_accepted", "M 3 0\nF 2 1\nV 1 1 2 2\n",
                 {3, 0, {{}, {}, {{1, 1, 2, 2}}}}},
        LoadCase{"repeated_frame_takes_the_second_record",
                 "M 1 0\nF 0 2\nV 1 1 1 1\nV 2 2 2 2\nF 0 1\nV 3 3 3 3\n", {1, 0, {{{3, 3, 3, 3}}}}},
        LoadCase{"later_model_replaces_earlier",
                 "M 3 1\nF 0 1\nV 1 1 1 1\nF 2 1\nV 2 2 2 2\nM 2 9\nF 1 1\nV 5 6 7 8\n",
                 {2, 9, {{}, {{5, 6, 7, 8}}}}},
        LoadCase{"long_line_piece_beginning_with_a_record_letter",
                 "M 1 0\nF 0 1\n" + longLine('V', 150) + "\n", {1, 0, {{{1, 2, 3, 4}}}}},
        LoadCase{"long_line_piece_beginning_with_other_text",
                 "M 1 0\nF 0 1\n" + longLine('x', 150) + "\nV 5 5 5 5\n", {1, 0, {{{5, 5, 5, 5}}}}},
        LoadCase{"line_of_exactly_99_characters_then_its_line_end",
                 "M 1 0\nF 0 1\n" + std::string("V 1 2 3 4") + std::string(90, ' ') + "\n",
                 {1, 0, {{{1, 2, 3, 4}}}}},
        LoadCase{"records_before_the_model_are_ignored",
                 "F 0 1\nV 9 9 9 9\nM 1 0\nV 8 8 8 8\nF 0 1\nV 1 2 3 4\n", {1, 0, {{{1, 2, 3, 4}}}}},
        LoadCase{"more_segments_than_announced_are_ignored",
                 "M 1 0\nF 0 1\nV 1 2 3 4\nV 5 6 7 8\n", {1, 0, {{{1, 2, 3, 4}}}}},
        LoadCase{"fewer_segments_than_announced_shorten_the_frame",
                 "M 1 0\nF 0 40\nV 1 2 3 4\n", {1, 0, {{{1, 2, 3, 4}}}}},
        LoadCase{"numbers_that_do_not_parse_read_as_zero",
                 "M 2\nF 1 2\nV 1 2 oops 4\nV\n", {2, 0, {{}, {{1, 2, 0, 0}, {0, 0, 0, 0}}}}},
        LoadCase{"zero_or_negative_segment_count_gives_an_empty_frame",
                 "M 2 0\nF 0 0\nV 1 1 1 1\nF 1 -5\nV 2 2 2 2\n", {2, 0, {{}, {}}}},
        LoadCase{"absurd_segment_count_costs_only_what_is_read",
                 "M 1 0\nF 0 2147483647\nV 1 2 3 4\nV 5 6 7 8\n",
                 {1, 0, {{{1, 2, 3, 4}, {5, 6, 7, 8}}}}},
        LoadCase{"model_with_no_frames", "M 0 3\n", {0, 3, {}}},
        LoadCase{"many_segments_grow_the_array",
                 [] {
                     std::string text = "M 1 0\nF 0 100\n";
                     for (int i = 0; i < 100; ++i) {
                         text += "V " + std::to_string(i) + " 0 0 " + std::to_string(-i) + "\n";
                     }
                     return text;
                 }(),
                 {1, 0, [] {
                      Frames frames(1);
                      for (int i = 0; i < 100; ++i) {
                          // Mirrors the loop that writes the text. The casts are needed because
                          // braces do not allow an int variable to narrow to double.
                          frames[0].push_back({double(i), 0, 0, double(-i)});
                      }
                      return frames;
                  }()}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Holds no expected model, since null is the single outcome wanted.
struct FailCase {
    const char *name;
    std::string text;
};

class RefusesTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(RefusesTest, ReturnsNull) {
    EXPECT_EQ(loadText(GetParam().text), nullptr);
}

// One bad record refuses the whole file, even after good ones. A frame index is checked against
// the latest M record: in "M 5 0, F 4 1, M 2 0, F 4 1" index 4 fits the five frames of the first
// model but not the two of the second. The indented "M 1 0" is no record, so that file has no
// model at all.
INSTANTIATE_TEST_SUITE_P(
    Failures, RefusesTest,
    ::testing::Values(FailCase{"empty", ""}, FailCase{"ignored_lines_only", "hello\n\n  M 1 0\n"},
                      FailCase{"lower_case_model_only", "m 1 0\nF 0 1\nV 1 2 3 4\n"},
                      FailCase{"frame_index_equal_to_frame_count", "M 2 0\nF 2 1\nV 1 2 3 4\n"},
                      FailCase{"frame_index_minus_one", "M 2 0\nF 0 1\nV 1 2 3 4\nF -1 1\n"},
                      FailCase{"frame_in_a_model_of_no_frames", "M 0 0\nF 0 0\n"},
                      FailCase{"bad_frame_after_a_later_model", "M 5 0\nF 4 1\nM 2 0\nF 4 1\n"},
                      FailCase{"negative_frame_count", "M -1 0\n"},
                      FailCase{"frame_count_above_the_limit", "M 65537 0\n"},
                      FailCase{"bad_second_model_after_a_good_one",
                               "M 1 0\nF 0 1\nV 1 2 3 4\nM -4 0\n"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// M and F numbers are 32-bit: one beyond that is refused, never wrapped (the
// first two would read as 2 frames and as 0 frames wrapped).
INSTANTIATE_TEST_SUITE_P(
    IntegersOutside32Bits, RefusesTest,
    ::testing::Values(
        FailCase{"frame_count_2_to_the_32_plus_2", "M 4294967298 0\nF 1 1\nV 1 2 3 4\n"},
        FailCase{"frame_count_minus_2_to_the_32", "M -4294967296 0\n"},
        FailCase{"frame_count_past_long", "M 99999999999999999999 0\n"},
        FailCase{"header_value_2_to_the_31", "M 1 2147483648\n"},
        FailCase{"header_value_below_minus_2_to_the_31", "M 1 -2147483649\n"},
        FailCase{"header_value_past_long", "M 1 99999999999999999999\n"},
        FailCase{"frame_index_2_to_the_32", "M 1 0\nF 4294967296 1\nV 1 2 3 4\n"},
        FailCase{"segment_count_2_to_the_32_plus_1", "M 1 0\nF 0 4294967297\nV 1 2 3 4\n"},
        FailCase{"segment_count_below_minus_2_to_the_31", "M 1 0\nF 0 -2147483649\nV 1 2 3 4\n"},
        FailCase{"segment_count_below_minus_long", "M 1 0\nF 0 -99999999999999999999\n"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// The counter-cases: numbers at the 32-bit bounds, and digits that are many
// but worth little, load; a number the record does not read is not tested.
INSTANTIATE_TEST_SUITE_P(
    IntegersWithin32Bits, LoadsTest,
    ::testing::Values(
        LoadCase{"header_value_at_the_maximum",
                 "M 1 2147483647\nF 0 1\nV 1 2 3 4\n",
                 {1, INT32_MAX, {{{1, 2, 3, 4}}}}},
        LoadCase{"header_value_at_the_minimum", "M 1 -2147483648\n", {1, INT32_MIN, {{}}}},
        LoadCase{"segment_count_at_the_minimum_empties_the_frame",
                 "M 1 0\nF 0 -2147483648\nV 1 2 3 4\n",
                 {1, 0, {{}}}},
        LoadCase{"leading_zeros",
                 "M 000000000000000000002 -0000000000000000000007\nF 1 1\nV 1 2 3 4\n",
                 {2, -7, {{}, {{1, 2, 3, 4}}}}},
        LoadCase{"third_number_is_trailing_text",
                 "M 1 0 4294967298\nF 0 1 99999999999999999999\n",
                 {1, 0, {{}}}},
        LoadCase{"number_after_one_that_does_not_parse", "M x 4294967298\n", {0, 0, {}}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// The accepting side of the frame limit; the failure cases hold 65537, one above it. With 65536
// frames the last index is 65535, and frame 0, which no record names, must come out empty.
TEST(LoadModel, AcceptsTheLargestFrameCount) {
    LineArtModel *model = loadText("M 65536 0\nF 65535 1\nV 1 2 3 4\n");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->frameCount, 65536);
    EXPECT_EQ(model->frames[65535].count, 1);
    EXPECT_EQ(model->frames[0].count, 0);
    releaseModel(model);
}

// The count includes the entries "." and ".." and the descriptor that opendir itself holds. These
// extras are the same in each call, so only the difference between two calls means anything.
int openDescriptors() {
    int count = 0;
    DIR *dir = opendir("/proc/self/fd");
    while (dir != nullptr && readdir(dir) != nullptr) {
        ++count;
    }
    if (dir != nullptr) {
        closedir(dir);
    }
    return count;
}

// Returns the path of a new file holding the text; the caller has to remove it. The path is an
// array and not a pointer to a literal because mkstemp writes the final name over the X's.
std::string writeTemporaryFile(const std::string &text) {
    char path[] = "/tmp/quillmere-model-XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    // The stream takes over the descriptor, so the fclose below closes both and later descriptor
    // counts are not disturbed.
    FILE *file = fdopen(fd, "w");
    fputs(text.c_str(), file);
    fclose(file);
    return path;
}

// Goes through three ways out of loadModel: a good file, one without any model, and one refused
// midway because frame 3 does not exist in a model of one frame.
TEST(LoadModel, ReadsFromAPathAndClosesTheFileOnEveryOutcome) {
    struct Case {
        std::string text;
        bool loads;
    };
    for (const Case &c : {Case{kTwoFrames, true}, Case{"", false}, Case{"M 1 0\nF 3 1\n", false}}) {
        const std::string path = writeTemporaryFile(c.text);
        // Taken after the temporary file has been closed, so a difference after the load can only
        // come from loadModel.
        const int before = openDescriptors();
        LineArtModel *model = loadModel(path.c_str());
        EXPECT_EQ(openDescriptors(), before);
        EXPECT_EQ(model != nullptr, c.loads);
        if (c.loads) {
            // The expectation is fixed, so a further case that loads would have to use kTwoFrames
            // too.
            expectModel(model, {2, 0, kTwoFramesFrames});
        }
        // Runs for the refused files as well, so releaseModel has to accept null.
        releaseModel(model);
        remove(path.c_str());
    }
}

TEST(LoadModel, MissingFileGivesNull) {
    EXPECT_EQ(loadModel("/nonexistent/quillmere/model.PXQ"), nullptr);
}

// What a load in a child process came to. The child is killed by an alarm
// should the load not return, so that a load that waits forever fails the
// test instead of hanging it. The first three are the child's exit codes.
enum class ChildLoad {
    Refused = 0,
    Loaded = 1,
    // Must stay the highest of the child's exit codes, because loadInAChild treats any code above
    // it as a crash.
    LeftADescriptorOpen = 2,
    // From here on the outcomes are decided by the parent and never passed to _exit.
    NeverReturned,
    Crashed,
};

// The child does the load and packs the result into its exit code; the parent waits and turns the
// exit status back into a ChildLoad. Only the outcome crosses over, so a test that wants to look
// at the model has to load it again itself.
ChildLoad loadInAChild(const std::string &path) {
    const pid_t child = fork();
    if (child == 0) {
        // The default action of SIGALRM ends the process, which is how a load that is stuck gets
        // stopped. The alarm is set after the fork and so applies to the child alone.
        alarm(CHILD_LOAD_SECONDS);
        const int before = openDescriptors();
        LineArtModel *model = loadModel(path.c_str());
        const bool leaked = openDescriptors() != before;
        const bool loaded = model != nullptr;
        releaseModel(model);
        // A leak outranks the other results, so a file that loads but leaves a descriptor open is
        // not reported as Loaded.
        const ChildLoad outcome = leaked   ? ChildLoad::LeftADescriptorOpen
                                  : loaded ? ChildLoad::Loaded
                                           : ChildLoad::Refused;
        // Unlike exit, _exit runs no exit handlers and does not flush the stdio buffers copied
        // from the parent, so test output is not written twice. It also keeps the child from going
        // on with the rest of the tests.
        _exit(static_cast<int>(outcome));
    }
    int status = 0;
    // The test for a failed fork has to come first: waitpid with -1 would wait for any child.
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child process for " << path;
        return ChildLoad::Crashed;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        return ChildLoad::NeverReturned;
    }
    // Covers death by a signal other than SIGALRM and exit codes the child does not use itself.
    // Past this check the code is 0, 1 or 2, so the cast below gives a named value.
    if (!WIFEXITED(status) ||
        WEXITSTATUS(status) > static_cast<int>(ChildLoad::LeftADescriptorOpen)) {
        return ChildLoad::Crashed;
    }
    return static_cast<ChildLoad>(WEXITSTATUS(status));
}

// One path in a fresh folder, made by `make`, and whether it loads.
struct PathCase {
    const char *name;
    // Creates the entry at path and returns 0 on success; the test prints errno otherwise. The
    // folder is passed for cases that need a second entry beside it. As a plain function pointer
    // it accepts only lambdas without captures.
    int (*make)(const std::string &folder, const std::string &path);
    ChildLoad want;
};

void PrintTo(const PathCase &c, std::ostream *out) {
    *out << c.name;
}

int makeRegularFile(const std::string &folder, const std::string &path) {
    (void)folder;
    FILE *file = fopen(path.c_str(), "w");
    if (file == nullptr) {
        return -1;
    }
    fputs(kTwoFrames.c_str(), file);
    // Buffered text may reach the disk only at this point, so the result of fclose also reports a
    // write that failed late.
    return fclose(file);
}

class PathKindTest : public ::testing::TestWithParam<PathCase> {};

// The load is tried in a child first, and the test's own process repeats it only where a model is
// expected, so a kind of path that blocks cannot hang the whole run.
TEST_P(PathKindTest, LoadsOnlyARegularFileAndNeverWaits) {
    char folder[] = "/tmp/quillmere-paths-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/model.PXQ";
    ASSERT_EQ(GetParam().make(folder, path), 0) << strerror(errno);

    EXPECT_EQ(loadInAChild(path), GetParam().want);
    if (GetParam().want == ChildLoad::Loaded) {
        LineArtModel *model = loadModel(path.c_str());
        expectModel(model, {2, 0, kTwoFramesFrames});
        releaseModel(model);
    }
    // Cleans up without knowing which case ran. unlink removes files, fifos and links, never what
    // a link points to; a directory makes it fail and is left to rmdir. Names that were not
    // created fail both calls, which is ignored.
    for (const char *name : {"model.PXQ", "target.PXQ"}) {
        const std::string entry = std::string(folder) + "/" + name;
        if (unlink(entry.c_str()) != 0) {
            rmdir(entry.c_str());
        }
    }
    // Succeeds only if the folder is empty, so it also shows that the loop above removed
    // everything.
    EXPECT_EQ(rmdir(folder), 0) << strerror(errno);
}

// What counts is what the path leads to: a link to a regular file loads, while a link to a device
// is refused.
INSTANTIATE_TEST_SUITE_P(
    PathKinds, PathKindTest,
    ::testing::Values(PathCase{"regular_file", makeRegularFile, ChildLoad::Loaded},
                      PathCase{"link_to_a_regular_file",
                               [](const std::string &folder, const std::string &path) {
                                   // The folder's path is absolute, so the link resolves whatever
                                   // the working directory is.
                                   const std::string target = folder + "/target.PXQ";
                                   return makeRegularFile(folder, target) != 0
                                              ? -1
                                              : symlink(target.c_str(), path.c_str());
                               },
                               ChildLoad::Loaded},
                      // No writer ever opens it: a blocking open would wait forever.
                      PathCase{"fifo",
                               [](const std::string &, const std::string &path) {
                                   return mkfifo(path.c_str(), 0600);
                               },
                               ChildLoad::Refused},
                      // Reads that never reach an end of file.
                      PathCase{"link_to_an_endless_device",
                               [](const std::string &, const std::string &path) {
                                   return symlink("/dev/zero", path.c_str());
                               },
                               ChildLoad::Refused},
                      PathCase{"directory",
                               [](const std::string &, const std::string &path) {
                                   // On Linux a directory can be opened for reading and only the
                                   // read fails, so a successful open alone does not show that
                                   // there is a file to load.
                                   return mkdir(path.c_str(), 0700);
                               },
                               ChildLoad::Refused}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// A stream that yields its text and then fails, as a disk or pipe can.
struct FailingSource {
    std::string text;
    // Bytes handed out so far; it never passes text.size(), which keeps the subtraction in
    // readThenFail from wrapping.
    size_t position = 0;
};

// Read callback for fopencookie. Returning 0 would mean a normal end of file; -1 sets the stream's
// error flag instead. With the 22-byte text of the test below and a buffer at least that large,
// the first call returns 22 and the next one -1.
ssize_t readThenFail(void *cookie, char *buffer, size_t size) {
    auto *source = static_cast<FailingSource *>(cookie);
    if (source->position >= source->text.size()) {
        return -1;
    }
    const size_t n = std::min(size, source->text.size() - source->position);
    memcpy(buffer, source->text.data() + source->position, n);
    source->position += n;
    return static_cast<ssize_t>(n);
}

// The file announces three segments and fails after one. The load must still return a model, with
// frame 1 cut to the one segment read and frame 0 empty.
TEST(LoadModel, ReadErrorEndsTheReadingAndKeepsWhatWasRead) {
    FailingSource source{"M 2 0\nF 1 3\nV 1 2 3 4\n"};
    // Only reading is provided. Without a close callback fclose leaves the source alone; it is a
    // local that outlives the stream.
    cookie_io_functions_t io = {readThenFail, nullptr, nullptr, nullptr};
    FILE *stream = fopencookie(&source, "r", io);
    ASSERT_NE(stream, nullptr);
    LineArtModel *model = loadModelFromStream(stream);
    // Shows that the reading really ran into the error. It has to be asked before fclose, after
    // which the stream may not be used.
    EXPECT_TRUE(ferror(stream));
    fclose(stream);
    expectModel(model, {2, 0, {{}, {{1, 2, 3, 4}}}});
    releaseModel(model);
}

} // namespace
