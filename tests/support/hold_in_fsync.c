/* Preloaded into a tool under test: its fsync never returns but waits for
 * signals, so the tool stays with its temporary output file made and written
 * until the test interrupts it. No other call changes. */
#include <unistd.h>

int fsync(int fd) {
    (void)fd;
    for (;;) {
        pause();
    }
}
