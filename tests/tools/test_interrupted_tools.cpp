// Each data tool interrupted by SIGINT or SIGTERM while its temporary output
// file exists: it removes that file, leaves the file it would have replaced as
// it was, and ends as the signal ends a process. The tool runs with
// hold_in_fsync preloaded, so it waits beside its written temporary file until
// the signal comes, however fast or slow the machine.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// A tool, and its arguments: "OUT" is the output, "IN/" the inputs' folder.
struct Tool {
    const char *name;
    const char *path;
    std::vector<std::string> args;
};

void PrintTo(const Tool &tool, std::ostream *os) {
    *os << tool.name;
}

const Tool TOOLS[] = {
    {"make_soundtrack", MAKE_SOUNDTRACK, {"--length-ms", "500", "OUT"}},
    {"make_model", MAKE_MODEL, {"OUT", "IN/a.draw"}},
    {"make_contact_sheet", MAKE_CONTACT_SHEET, {"IN/a.PXQ", "OUT"}},
};

const char OLD_OUTPUT[] = "what was there before";

std::vector<std::string> filesIn(const std::string &directory) {
    std::vector<std::string> names;
    if (DIR *dir = opendir(directory.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                names.push_back(entry->d_name);
            }
        }
        closedir(dir);
    }
    return names;
}

std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh directory, emptied and removed when the test ends.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern = ::testing::TempDir() + "interrupted_tool_XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr) {
            path_ = pattern + "/";
        }
    }
    ~ScratchDirectory() {
        for (const std::string &name : filesIn(path_)) {
            unlink((path_ + name).c_str());
        }
        rmdir(path_.c_str());
    }
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

// Starts the tool with hold_in_fsync preloaded (before whatever the test runs
// under preloads), the two signals at their default action and unblocked, and
// its standard error into `errors`.
pid_t startHeld(const std::string &program, const std::vector<std::string> &args,
                const std::string &errors) {
    const char *preloaded = std::getenv("LD_PRELOAD");
    const std::string preload = std::string("LD_PRELOAD=") + HOLD_IN_FSYNC +
                                (preloaded != nullptr && *preloaded != '\0' ? ":" : "") +
                                (preloaded != nullptr ? preloaded : "");
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        putenv(const_cast<char *>(preload.c_str()));
        std::vector<char *> argv = {const_cast<char *>(program.c_str())};
        for (const std::string &arg : args) {
            argv.push_back(const_cast<char *>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

class InterruptedTool : public ::testing::TestWithParam<std::tuple<Tool, int>> {};

TEST_P(InterruptedTool, RemovesItsTemporaryFileAndEndsByTheSignal) {
    const Tool &tool = std::get<0>(GetParam());
    const int signalNumber = std::get<1>(GetParam());
    const ScratchDirectory inputs;
    const ScratchDirectory outputs;
    ASSERT_FALSE(inputs.path().empty());
    ASSERT_FALSE(outputs.path().empty());
    writeFile(inputs.path() + "a.draw", "frame 0\n line 0 0 10 10\nend\n");
    writeFile(inputs.path() + "a.PXQ", "M 1 0\nF 0 1\nV 0 0 10 10\n");
    const std::string target = outputs.path() + "out";
    writeFile(target, OLD_OUTPUT);
    std::vector<std::string> args;
    for (const std::string &arg : tool.args) {
        args.push_back(arg == "OUT"                    ? target
                       : arg.compare(0, 3, "IN/") == 0 ? inputs.path() + arg.substr(3)
                                                       : arg);
    }
    const std::string errors = inputs.path() + "stderr";

    const pid_t pid = startHeld(tool.path, args, errors);
    ASSERT_GT(pid, 0);
    // Wait until the temporary file is there (the tool then waits in fsync),
    // unless the tool ends first.
    int status = 0;
    while (filesIn(outputs.path()).size() < 2) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        ASSERT_EQ(ended, 0) << "the tool ended before it made its temporary file, status " << status
                            << ":\n"
                            << readFile(errors);
        usleep(1000);
    }
    ASSERT_EQ(kill(pid, signalNumber), 0);
    pid_t ended = 0;
    do {
        ended = waitpid(pid, &status, 0);
    } while (ended < 0 && errno == EINTR);
    ASSERT_EQ(ended, pid);

    EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status << ":\n" << readFile(errors);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), signalNumber);
    }
    EXPECT_EQ(filesIn(outputs.path()), std::vector<std::string>{"out"});
    EXPECT_EQ(readFile(target), OLD_OUTPUT);
}

INSTANTIATE_TEST_SUITE_P(Tools, InterruptedTool,
                         ::testing::Combine(::testing::ValuesIn(TOOLS),
                                            ::testing::Values(SIGINT, SIGTERM)),
                         [](const ::testing::TestParamInfo<std::tuple<Tool, int>> &test) {
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) == SIGINT ? "_SIGINT" : "_SIGTERM");
                         });

} // namespace
