// Writes an output file under a temporary name and renames it into place, so
// that a failed or interrupted run never leaves a partial file behind.
#include "tool_common.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The signals that interrupt a tool: on either, the temporary file goes.
constexpr int INTERRUPTIONS[] = {SIGINT, SIGTERM};

// The temporary file that exists while it is written, for the signal handler,
// which may not allocate: its path in a fixed buffer, valid while `pending`.
constexpr size_t MAX_TEMPORARY_PATH = 4096;
char pendingPath[MAX_TEMPORARY_PATH];
volatile sig_atomic_t pending = 0;

// Removes the temporary file, then ends the process as the signal would have:
// the handler was reset to the default on entry, and the signal raised again
// is delivered as soon as the handler returns.
extern "C" void removeTemporaryAndRaise(int signal) {
    if (pending != 0) {
        unlink(pendingPath);
    }
    raise(signal);
}

// Installs the handler once, for each signal the process does not ignore (a
// tool started with SIGINT ignored, as in the background, stays immune).
void catchInterruptions() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    for (const int signal : INTERRUPTIONS) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removeTemporaryAndRaise;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

// Holds the interrupting signals back while the temporary file and `pending`
// change together, so the handler never sees one without the other.
sigset_t blockInterruptions() {
    sigset_t interruptions;
    sigemptyset(&interruptions);
    for (const int signal : INTERRUPTIONS) {
        sigaddset(&interruptions, signal);
    }
    sigset_t before;
    sigprocmask(SIG_BLOCK, &interruptions, &before);
    return before;
}

void restoreSignals(const sigset_t &before) {
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

// `what` followed by the reason the last system call gave.
std::string becauseOf(const std::string &what) {
    return what + ": " + std::strerror(errno);
}

// Writes `bytes` to the open file `fd`, flushes them to disk and closes it
// (also on failure). Returns what failed, or "" when all went well.
std::string writeAndClose(int fd, const std::string &bytes) {
    // mkstemp makes the file private; give it the permissions of a new file.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, static_cast<mode_t>(0666 & ~mask)) != 0) {
        const std::string fault = becauseOf("cannot set the permissions of its temporary file");
        close(fd);
        return fault;
    }
    FILE *out = fdopen(fd, "wb");
    if (out == nullptr) {
        const std::string fault = becauseOf("cannot open its temporary file");
        close(fd);
        return fault;
    }
    std::string fault;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        fault = becauseOf("writing failed");
    } else if (std::fflush(out) != 0 || fsync(fd) != 0) {
        fault = becauseOf("flushing failed");
    }
    if (std::fclose(out) != 0 && fault.empty()) {
        fault = becauseOf("closing failed");
    }
    return fault;
}

} // namespace

bool writeFileAtomically(const std::string &path, const std::string &bytes, ToolError &error) {
    const std::string temporary = path + ".XXXXXX";
    if (temporary.size() >= MAX_TEMPORARY_PATH) {
        return fail(error, path, 0, "the path is too long for its temporary file");
    }
    catchInterruptions();
    sigset_t before = blockInterruptions();
    std::memcpy(pendingPath, temporary.c_str(), temporary.size() + 1);
    const int fd = mkstemp(pendingPath);
    const int createErrno = errno;
    pending = fd >= 0 ? 1 : 0;
    restoreSignals(before);
    if (fd < 0) {
        errno = createErrno;
        return fail(error, path, 0, becauseOf("cannot create a temporary file in its folder"));
    }
    std::string fault = writeAndClose(fd, bytes);
    before = blockInterruptions();
    if (fault.empty() && std::rename(pendingPath, path.c_str()) != 0) {
        fault = becauseOf(std::string("cannot rename its temporary file ") + pendingPath +
                          " into place");
    }
    if (!fault.empty()) {
        unlink(pendingPath);
    }
    pending = 0;
    restoreSignals(before);
    return fault.empty() || fail(error, path, 0, fault);
}
