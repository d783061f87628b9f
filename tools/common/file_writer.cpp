// Writes an output file under a temporary name and renames it into place, so
// that a failed or interrupted run never leaves a partial file behind.
#include "tool_common.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        return fail(error, path, 0, becauseOf("cannot create a temporary file in its folder"));
    }
    std::string fault = writeAndClose(fd, bytes);
    if (fault.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
        fault = becauseOf("cannot rename its temporary file " + temporary + " into place");
    }
    if (!fault.empty()) {
        unlink(temporary.c_str());
        return fail(error, path, 0, fault);
    }
    return true;
}
