// Test helper: parse a score held in a string, through a memory stream.
#pragma once

#include "score_parser.h"

#include <cstdio>
#include <string>

inline bool parseScoreText(const std::string &text, Score *score, ScoreError *error) {
    // fmemopen refuses a zero-length buffer on some C libraries; a one-byte
    // buffer opened for zero bytes of content reads as empty everywhere.
    static char empty[1] = {0};
    FILE *in = text.empty() ? fmemopen(empty, 1, "r")
                            : fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    if (in == nullptr) {
        error->line = -1;
        error->message = "fmemopen failed";
        return false;
    }
    if (text.empty())
        std::fgetc(in); // consume the placeholder byte
    const bool ok = parseScore(in, score, error);
    std::fclose(in);
    return ok;
}
