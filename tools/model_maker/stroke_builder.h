// stroke_builder.h - expands a frame's drawing commands (lines, loops, arcs,
// ellipses, waves, text in the stroke font, placed shapes) into strokes.
#pragma once

#include "drawing.h"
#include "tool_common.h"

#include <string>
#include <vector>

// Height of a capital in glyph units; `text` scales glyphs by size / this.
inline constexpr double GLYPH_CAP_HEIGHT = 6.0;
// Space between letters and the width of a blank, in glyph units.
inline constexpr double GLYPH_LETTER_GAP = 1.2;
inline constexpr double GLYPH_SPACE_WIDTH = 3.0;

// The strokes of `frame`, in the order its commands draw them, in canvas
// coordinates (the frame's `at` offset not yet taken off), and for each stroke
// the line of the frame's own command that drew it (a `use` or `text` line for
// the strokes of its shapes and glyphs). Shapes and glyphs come from
// `description`. On failure returns false and fills `error`; drawing more
// than MAX_FRAME_SEGMENTS segments is a failure at the command that does.
bool buildFrameStrokes(const Description &description, const FrameDef &frame,
                       std::vector<Stroke> &strokes, std::vector<int> &strokeLines,
                       ToolError &error);
