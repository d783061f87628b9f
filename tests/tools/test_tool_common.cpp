// The library the data tools share: faults and how they print, words and
// numbers as both text formats read them, and the atomic file writer.
#include "tool_common.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(ToolError, DescribesThePlaceTheWayTheToolsPrintIt) {
    const struct {
        const char *file;
        int line;
        const char *want;
    } cases[] = {
        {"a.draw", 12, "a.draw:12: bad"},
        {"a.draw", 0, "a.draw: bad"},
        {"", 0, "bad"},
    };
    for (const auto &c : cases) {
        ToolError error;
        EXPECT_FALSE(fail(error, c.file, c.line, "bad"));
        EXPECT_EQ(error.file, c.file);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.message, "bad");
        EXPECT_EQ(describeError(error), c.want);
    }
}

TEST(ToolWords, SplitAtEveryWordSpaceAndNowhereElse) {
    const struct {
        std::string text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {" \t\r\n\v\f", {}},
        {"line 0 0 10 20", {"line", "0", "0", "10", "20"}},
        {"\tkick  x... |\tX...\r", {"kick", "x...", "|", "X..."}},
        {"a\vb\fc\nd", {"a", "b", "c", "d"}},
        // Comments are each format's own: '#' is a character like any other.
        {"f#3 #x", {"f#3", "#x"}},
        // NUL and bytes above 0x7f belong to words.
        {std::string("x\0y \xff", 5), {std::string("x\0y", 3), "\xff"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(splitWords(c.text), c.words) << "'" << c.text << "'";
    }
}

TEST(ToolWords, TrimTheWordSpacesAtBothEnds) {
    EXPECT_EQ(trimSpaces(" \t a caption  b \r\n"), "a caption  b");
    EXPECT_EQ(trimSpaces("\v\f"), "");
    EXPECT_EQ(trimSpaces("word"), "word");
    EXPECT_EQ(trimSpaces(std::string("\0 ", 2)), std::string("\0", 1));
}

TEST(ToolWords, QuoteAWordWithItsUnprintableBytesEscaped) {
    const struct {
        std::string word;
        const char *want;
    } cases[] = {
        {"circle", "'circle'"},
        {"", "''"},
        {"~!", "'~!'"},
        {std::string("a\0b", 3), "'a\\x00b'"},
        {"\x1b[2J\x7f", "'\\x1b[2J\\x7f'"},
        {"\xff\xc3\xa9", "'\\xff\\xc3\\xa9'"},
        // A backslash is escaped too, so the message reads back unambiguously.
        {"a\\x41", "'a\\x5cx41'"},
        {std::string(40, 'w'), "'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww'"},
        {std::string(41, 'w'), "'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww...'"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(quoteWord(c.word), c.want);
    }
}

TEST(ToolNumbers, WholeNumbersAreOneToNineDigits) {
    const struct {
        const char *word;
        bool ok;
        uint32_t value;
    } cases[] = {
        {"0", true, 0},           {"007", true, 7},
        {"197000", true, 197000}, {"999999999", true, 999999999},
        {"1000000000", false, 0}, {"", false, 0},
        {"-1", false, 0},         {"+1", false, 0},
        {"1e3", false, 0},        {"1.0", false, 0},
        {" 1", false, 0},         {"12a", false, 0},
    };
    for (const auto &c : cases) {
        uint32_t value = 4242;
        EXPECT_EQ(parseWholeNumber(c.word, value), c.ok) << c.word;
        EXPECT_EQ(value, c.ok ? c.value : 4242u) << c.word;
    }
}

TEST(ToolNumbers, RealsAreFiniteAndTheWholeWord) {
    const struct {
        std::string word;
        bool ok;
        double value;
    } cases[] = {
        {"0.75", true, 0.75},
        {"-14", true, -14.0},
        {"+.5", true, 0.5},
        {"1e-1", true, 0.1},
        {"12.", true, 12.0},
        {"0x1p3", true, 8.0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"-inf", false, 0},
        {"1e999", false, 0},
        {"1e-400", false, 0},
        {"", false, 0},
        {"1,5", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"x", false, 0},
        {std::string(32, '1'), true, 1.1111111111111111e31},
        {std::string(33, '1'), false, 0},
    };
    for (const auto &c : cases) {
        double value = 42.0;
        EXPECT_EQ(parseReal(c.word, value), c.ok) << c.word;
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : 42.0) << c.word;
    }
}

std::vector<std::string> namesIn(const std::string &folder) {
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string contentsOf(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void putFile(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test writes into a fresh folder of its own, removed with what is left
// in it (a folder inside it too) when the test ends.
class FileWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "tool_file_writer_XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        folder = pattern + "/";
    }
    void TearDown() override {
        for (const std::string &name : namesIn(folder)) {
            const std::string path = folder + name;
            if (rmdir(path.c_str()) != 0) {
                unlink(path.c_str());
            }
        }
        rmdir(folder.c_str());
    }
    std::string folder;
};

TEST_F(FileWriter, WritesEveryByteUnderTheTargetNameAlone) {
    const std::string bytes("PNG\0\r\n\x1a\xff", 8);
    ToolError error;
    ASSERT_TRUE(writeFileAtomically(folder + "out.png", bytes, error)) << describeError(error);
    EXPECT_EQ(contentsOf(folder + "out.png"), bytes);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"out.png"});
}

// A new file's permissions, not the private ones of a temporary file.
TEST_F(FileWriter, GivesTheFileThePermissionsOfANewFile) {
    const mode_t mask = umask(0);
    umask(mask);
    ToolError error;
    ASSERT_TRUE(writeFileAtomically(folder + "model.PXQ", "M 0 0\n", error));
    struct stat info {};
    ASSERT_EQ(stat((folder + "model.PXQ").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(FileWriter, ReplacesAnExistingFileWhole) {
    putFile(folder + "model.PXQ", std::string(5000, 'o'));
    ToolError error;
    ASSERT_TRUE(writeFileAtomically(folder + "model.PXQ", "new", error)) << describeError(error);
    EXPECT_EQ(contentsOf(folder + "model.PXQ"), "new");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"model.PXQ"});
}

TEST_F(FileWriter, FailsInAFolderThatDoesNotExistNamingTheFile) {
    const std::string path = folder + "missing/out.ogg";
    ToolError error;
    EXPECT_FALSE(writeFileAtomically(path, "bytes", error));
    EXPECT_EQ(error.file, path);
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(error.message.find("No such file or directory"), std::string::npos) << error.message;
    EXPECT_TRUE(namesIn(folder).empty());
}

// Everything is written and only the rename fails (a folder stands where the
// file should go): the temporary file is taken away again.
TEST_F(FileWriter, RemovesTheTemporaryFileWhenTheRenameFails) {
    ASSERT_EQ(mkdir((folder + "out.ogg").c_str(), 0777), 0);
    ToolError error;
    EXPECT_FALSE(writeFileAtomically(folder + "out.ogg", "bytes", error));
    EXPECT_EQ(error.file, folder + "out.ogg");
    EXPECT_NE(error.message.find("rename"), std::string::npos) << error.message;
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"out.ogg"});
}

// While alive, files of this process may not grow past `bytes`: a write past
// the limit fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  private:
    rlimit saved{};
    void (*oldHandler)(int) = SIG_DFL;
};

// A write that fails part-way keeps the old file as it was and leaves no
// temporary file: 100 bytes fail only when the buffer is flushed, a megabyte
// already while it is written.
TEST_F(FileWriter, AFailedWriteKeepsTheOldFile) {
    for (const size_t size : {size_t{100}, size_t{1} << 20}) {
        putFile(folder + "out.ogg", "the old file");
        ToolError error;
        bool written = true;
        {
            const FileSizeLimit limit(16);
            written = writeFileAtomically(folder + "out.ogg", std::string(size, 'n'), error);
        }
        EXPECT_FALSE(written) << size << " bytes";
        EXPECT_EQ(error.file, folder + "out.ogg") << size << " bytes";
        EXPECT_NE(error.message.find("File too large"), std::string::npos) << error.message;
        EXPECT_EQ(contentsOf(folder + "out.ogg"), "the old file") << size << " bytes";
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"out.ogg"}) << size << " bytes";
    }
}

} // namespace
