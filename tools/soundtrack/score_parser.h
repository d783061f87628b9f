// score_parser.h - reads a score from its text form (the format is described
// in README.md beside this file).
#pragma once

#include "score.h"
#include "tool_common.h"

#include <cstdio>
#include <string>

// Reads a score from an open stream; `name` stands for the file in faults.
// Returns true and fills `score` on success; on failure returns false and
// fills `error` with the 1-based line at fault: a length or fade-out that
// does not fit the whole score names its own line, a missing length or
// section the last line (0 for an empty stream). Never reads past the
// stream's end and accepts any bytes without crashing.
bool parseScore(FILE *in, const std::string &name, Score &score, ToolError &error);

// Opens the file at `path` and reads a score from it, as parseScore. A file
// that cannot be opened is a fault at line 0, its message saying so and the
// system's reason.
bool parseScoreFile(const std::string &path, Score &score, ToolError &error);
