// score_text.h - test helper: parse a score held in a string, through a
// memory stream, as the file "test.score".
#pragma once

#include "score_parser.h"

#include <cstdio>
#include <string>

inline bool parseScoreText(const std::string &text, Score &score, ToolError &error) {
    // fmemopen refuses a zero-length buffer on some C libraries; a one-byte
    // buffer opened for zero bytes of content reads as empty everywhere.
    static char empty[1] = {0};
    FILE *in = text.empty() ? fmemopen(empty, 1, "r")
                            : fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    if (in == nullptr) {
        return fail(error, "test.score", 0, "fmemopen failed");
    }
    if (text.empty()) {
        std::fgetc(in); // consume the placeholder byte
    }
    const bool ok = parseScore(in, "test.score", score, error);
    std::fclose(in);
    return ok;
}
