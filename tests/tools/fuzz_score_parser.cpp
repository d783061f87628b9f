// Feeds arbitrary bytes to the score reader: it must never crash, and it
// either accepts a score or says why, naming a line of the input (or 0 for
// the score as a whole).
#include "score_parser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static char empty[1] = {0};
    FILE *in =
        size == 0 ? fmemopen(empty, 1, "r") : fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (in == nullptr) {
        return 0;
    }
    if (size == 0) {
        std::fgetc(in);
    }
    int lines = 1;
    for (size_t i = 0; i < size; ++i) {
        lines += data[i] == '\n' ? 1 : 0;
    }
    Score score;
    ToolError error;
    if (!parseScore(in, "fuzz", score, error) &&
        (error.line < 0 || error.line > lines || error.message.empty())) {
        std::abort();
    }
    std::fclose(in);
    return 0;
}
