// model_writer.h - writes frames as a model file of M, F and V records.
#pragma once

#include "drawing.h"
#include "tool_common.h"

#include <string>
#include <vector>

// Fills `text` with the model file: a comment naming the generator, the M
// record (frame count one above the highest index, header value 0), and for
// each frame in ascending index a caption comment, its F record and one V
// record per segment. Coordinates carry at most two decimals; the text is the
// same for the same frames on every run and machine.
//
// The demo reads the file a line of at most MODEL_LINE_MAX - 1 characters at
// a time and takes the rest of a longer line as further lines, so every line
// written must fit. Fails, leaving `text` as it was, on a caption that makes
// its comment longer (at the frame's line) and on a segment whose coordinates
// are not finite or too long to fit in its V record (at the line of the
// command that drew it).
bool formatModel(const std::vector<FrameSegments> &frames, std::string &text, ToolError &error);
