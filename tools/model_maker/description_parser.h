// description_parser.h - reads drawing files (the format is described in
// tools/model_maker/README.md) into a Description.
#pragma once

#include "drawing.h"
#include "tool_common.h"

#include <string>

// Appends the shapes, glyphs and frames of the file at `path` to `description`.
// On failure returns false and fills `error` with the file, the line (0 when
// the file cannot be read) and what is wrong.
bool parseDescriptionFile(const std::string &path, Description &description, ToolError &error);

// The same for text already in memory; `name` stands for the file in messages.
bool parseDescriptionText(const std::string &text, const std::string &name,
                          Description &description, ToolError &error);
