// make_soundtrack as the build and the tests use it: short test tracks of an
// exact length, and clear failures that leave no partial file behind.
#include "decoded_track.h"
#include "run_tool.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Lists names, not paths, in whatever order readdir gives. Skipping every name that starts with a
// dot drops "." and "..", and any other dot file with them. A directory that cannot be opened
// gives an empty list, the same as one with no files.
std::vector<std::string> filesIn(const std::string &directory) {
    std::vector<std::string> names;
    if (DIR *dir = opendir(directory.c_str())) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                names.push_back(entry->d_name);
            }
        }
        closedir(dir);
    }
    return names;
}

// The list is a local static, so it is built on first use. freshDirectory() adds to it and
// RemoveMadeDirectories reads it once the tests are over.
std::vector<std::string> &madeDirectories() {
    static std::vector<std::string> made;
    return made;
}

// A fresh, empty directory for one test's files, removed after the tests.
std::string freshDirectory() {
    // mkdtemp overwrites the six X characters in place, so pattern holds the real name afterwards.
    // The slash added below lets callers append a file name directly.
    std::string pattern = ::testing::TempDir() + "make_soundtrack_XXXXXX";
    const char *made = mkdtemp(&pattern[0]);
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // a string.
    EXPECT_NE(made, nullptr);
    madeDirectories().push_back(pattern + "/");
    return pattern + "/";
}

// Googletest calls TearDown once after the tests have run and owns the object registered below, so
// nothing here deletes it. rmdir removes only an empty directory, which is why the files are
// unlinked first; subdirectories are not descended into.
class RemoveMadeDirectories : public ::testing::Environment {
  public:
    void TearDown() override {
        for (const std::string &dir : madeDirectories()) {
            for (const std::string &name : filesIn(dir)) {
                unlink((dir + name).c_str());
            }
            rmdir(dir.c_str());
        }
    }
};

::testing::Environment *const removeMadeDirectories =
    ::testing::AddGlobalTestEnvironment(new RemoveMadeDirectories);

void writeFile(const std::string &path, const std::string &text) {
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before a tool is started on it.
    std::ofstream(path, std::ios::binary) << text;
}

struct ShortTrack {
    long ms;
    long rate; // 0: the tool's default, the demo's own 22050 Hz
};

void PrintTo(const ShortTrack &c, std::ostream *os) {
    *os << c.ms << " ms at rate " << c.rate;
}

class ShortTrackTest : public ::testing::TestWithParam<ShortTrack> {};

TEST_P(ShortTrackTest, LastsExactlyTheLengthAndIsNotSilent) {
    const ShortTrack &c = GetParam();
    const long rate = c.rate == 0 ? 22050 : c.rate;
    const std::string out = freshDirectory() + "short.ogg";
    std::vector<std::string> args = {"--length-ms", std::to_string(c.ms), out};
    if (c.rate != 0) {
        // The rate goes in front, giving for example --rate 44100 --length-ms 1500 and then the
        // output path.
        args.insert(args.begin(), {"--rate", std::to_string(c.rate)});
    }
    const ToolRun run = runTool(MAKE_SOUNDTRACK, args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText, "");

    const DecodedTrack track = decodeTrack(out);
    ASSERT_TRUE(track.ok) << track.error;
    EXPECT_EQ(track.rate, rate);
    EXPECT_EQ(track.channels, 2);
    // Milliseconds to frames, rounded to nearest: 250 ms at 22050 Hz is 5512.5 frames, and
    // (5512500 + 500) / 1000 gives 5513. For 1 ms, 22550 / 1000 gives 22.
    const long long frames = (c.ms * rate + 500) / 1000;
    EXPECT_EQ(track.frames, frames);
    EXPECT_EQ(static_cast<long long>(track.left.size()), frames);
    EXPECT_LT(peakOf(track), 1.0f);
    // Without a lower bound on the level, a silent track of the right length would pass.
    EXPECT_GT(rmsDb(track, 0, track.left.size()), -30.0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShortTrackTest,
                         ::testing::Values(ShortTrack{1, 0}, ShortTrack{250, 0},
                                           ShortTrack{1500, 44100}, ShortTrack{4000, 22050}),
                         [](const ::testing::TestParamInfo<ShortTrack> &test) {
                             // Test names must be unique and made of letters, digits and
                             // underscores. The rate appears as written in the table, so the first
                             // case is 1ms_0.
                             return std::to_string(test.param.ms) + "ms_" +
                                    std::to_string(test.param.rate);
                         });

TEST(MakeSoundtrack, TwoRendersGiveIdenticalBytes) {
    const std::string dir = freshDirectory();
    ASSERT_EQ(runTool(MAKE_SOUNDTRACK, {"--length-ms", "2500", dir + "a.ogg"}).exitCode, 0);
    ASSERT_EQ(runTool(MAKE_SOUNDTRACK, {"--length-ms", "2500", dir + "b.ogg"}).exitCode, 0);
    const std::string a = readFileBytes(dir + "a.ogg");
    // Two empty results would compare equal below, so one is checked for content first.
    EXPECT_FALSE(a.empty());
    // Comparing inside EXPECT_TRUE keeps the binary contents out of a failure message.
    EXPECT_TRUE(a == readFileBytes(dir + "b.ogg"));
}

struct BadRun {
    // Also used as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *what;
    // "OUT" is the output path, "BAD" a broken score, "EMPTY" an empty one.
    std::vector<std::string> args;
    // runTool gives -1 for a tool ended by a signal and 127 for one that could not be started, so
    // neither passes for an expected failure.
    int exitCode;         // 2 for a wrong command line, 1 for a file at fault
    const char *fragment; // a part of the message; "SCORES/" is the scores' folder
};

void PrintTo(const BadRun &c, std::ostream *os) {
    *os << c.what;
}

class BadRunTest : public ::testing::TestWithParam<BadRun> {};

// Replaces every occurrence in its own copy of text. The search resumes after the inserted text,
// so a replacement that contains the searched string is not expanded again. The searched string
// must not be empty, or the loop would not end.
std::string replaced(std::string text, const std::string &from, const std::string &to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// Each failure exits with its status and a message naming what failed, and
// leaves no file in the output's directory.
TEST_P(BadRunTest, FailsWithAMessageAndWritesNothing) {
    const BadRun &c = GetParam();
    const std::string dir = freshDirectory();
    // The scores get a directory of their own, so that dir stays empty unless the tool writes
    // there.
    const std::string scoreDir = freshDirectory();
    // The bad step is on the third line, which is the line number the broken_score case expects in
    // the message.
    writeFile(scoreDir + "bad.score", "length 1000\nsection 0 120\n  kick x..y\n");
    writeFile(scoreDir + "empty.score", "");
    std::vector<std::string> args;
    for (const std::string &arg : c.args) {
        // Only a whole argument equal to a placeholder is swapped; options and literal paths pass
        // through unchanged.
        args.push_back(arg == "OUT"     ? dir + "out.ogg"
                       : arg == "BAD"   ? scoreDir + "bad.score"
                       : arg == "EMPTY" ? scoreDir + "empty.score"
                                        : arg);
    }
    const ToolRun run = runTool(MAKE_SOUNDTRACK, args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.stderrText;
    // The directory's name is known only at run time, so the table writes SCORES/ and the real
    // path is filled in here.
    const std::string fragment = replaced(c.fragment, "SCORES/", scoreDir);
    EXPECT_NE(run.stderrText.find(fragment), std::string::npos) << run.stderrText;
    EXPECT_TRUE(filesIn(dir).empty());
}

// The both_modes case names a broken score yet expects status 2, so the command line must be
// rejected before the score's own error is reported. The newline ending the empty_score fragment
// checks that the message stops there.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRunTest,
    ::testing::Values(
        BadRun{"no_arguments", {}, 2, "give either --length-ms or --score"},
        BadRun{"no_output", {"--length-ms", "100"}, 2, "no output file"},
        BadRun{
            "two_outputs", {"--length-ms", "100", "OUT", "other.ogg"}, 2, "more than one output"},
        BadRun{"both_modes", {"--length-ms", "100", "--score", "BAD", "OUT"}, 2, "either"},
        BadRun{"missing_value", {"OUT", "--length-ms"}, 2, "--length-ms needs a value"},
        BadRun{"unknown_option", {"--loud", "OUT"}, 2, "unknown option '--loud'"},
        BadRun{"length_zero", {"--length-ms", "0", "OUT"}, 2, "--length-ms must be"},
        BadRun{"length_not_a_number", {"--length-ms", "abc", "OUT"}, 2, "not 'abc'"},
        BadRun{"length_with_a_unit", {"--length-ms", "12ms", "OUT"}, 2, "not '12ms'"},
        BadRun{"length_too_long", {"--length-ms", "600001", "OUT"}, 2, "--length-ms must be"},
        BadRun{"bad_rate", {"--rate", "48000", "--length-ms", "100", "OUT"}, 2, "--rate must be"},
        BadRun{"missing_score",
               {"--score", "/nonexistent/x.score", "OUT"},
               1,
               "make_soundtrack: score /nonexistent/x.score: cannot be opened: No such file"},
        // The empty score was read: the message says what it lacks, not that
        // it could not be read.
        BadRun{"empty_score",
               {"--score", "EMPTY", "OUT"},
               1,
               "make_soundtrack: score SCORES/empty.score: the score gives no 'length'\n"},
        BadRun{
            "broken_score", {"--score", "BAD", "OUT"}, 1, "bad.score, line 3: bad drum step 'y'"},
        BadRun{"output_directory_missing",
               {"--length-ms", "100", "/nonexistent/dir/out.ogg"},
               1,
               "cannot write /nonexistent/dir/out.ogg"}),
    [](const ::testing::TestParamInfo<BadRun> &test) { return test.param.what; });

// A write that fails half-way (here the file size limit is reached) leaves
// the file that was already there as it was, and no temporary file beside it.
TEST(MakeSoundtrack, FailedWriteKeepsTheOldFile) {
    const std::string dir = freshDirectory();
    writeFile(dir + "out.ogg", "the old file");
    // The last argument limits files to 16384 bytes, about 819 for each of the 20 seconds, and the
    // render must outgrow that for the write to fail. runTool has SIGXFSZ ignored in the child, so
    // the tool sees a failed write and can exit with status 1 instead of being killed.
    const ToolRun run = runTool(MAKE_SOUNDTRACK, {"--length-ms", "20000", dir + "out.ogg"}, 16384);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find("cannot write " + dir + "out.ogg"), std::string::npos)
        << run.stderrText;
    EXPECT_EQ(readFileBytes(dir + "out.ogg"), "the old file");
    // A temporary file left behind would show up as a second name.
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"out.ogg"});
}

} // namespace
