// frame_builder.h - turns a parsed description into the frames of a model.
#pragma once

#include "drawing.h"
#include "tool_common.h"

#include <string>
#include <vector>

// Every frame of `description`, in description order: expanded, moved by its
// `at` offset and resampled to its segment count. Fails on a frame index
// named twice, a frame that draws nothing, or one that draws more segments
// than its count allows.
bool buildFrames(const Description &description, std::vector<FrameSegments> &frames,
                 ToolError &error);
