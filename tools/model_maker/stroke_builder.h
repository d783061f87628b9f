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
// coordinates (the frame's `at` offset not yet taken off). Shapes and glyphs
// come from `description`. On failure returns false and fills `error`.
bool buildFrameStrokes(const Description &description, const FrameDef &frame,
                       std::vector<Stroke> &strokes, ToolError &error);
