// Reads a score from its text form.
#pragma once

#include "score.h"

#include <cstdio>
#include <string>

// What went wrong in a score: the 1-based line (0 when the file could not be
// read at all) and a description.
struct ScoreError {
    int line = 0;
    std::string message;
};

// Reads a score from an open stream. Returns true and fills *score on
// success; on failure returns false and fills *error. Never reads past the
// stream's end and accepts any bytes without crashing.
bool parseScore(FILE *in, Score *score, ScoreError *error);

// Opens the file at path and reads a score from it, as parseScore.
bool parseScoreFile(const char *path, Score *score, ScoreError *error);
