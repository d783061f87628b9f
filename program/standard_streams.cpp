// Opens closed standard descriptors on /dev/null and ignores SIGPIPE.
#include "standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

constexpr int STANDARD_DESCRIPTORS = 3; // standard input, output and error

bool isClosed(int descriptor) {
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

} // namespace

void guardStandardStreams() {
    for (int descriptor = 0; descriptor < STANDARD_DESCRIPTORS; ++descriptor) {
        if (!isClosed(descriptor)) {
            continue;
        }
        // open() takes the lowest free number: this one, unless a lower one
        // could not be opened either, and then the descriptor is moved here.
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}
