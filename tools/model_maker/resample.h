// resample.h - brings a frame's strokes to an exact segment count, so frames
// that morph into one another pair segment for segment.
#pragma once

#include "drawing.h"

#include <vector>

// The segments of `strokes` in drawing order, each moved by (-atX, -atY).
// With `target` above 0 the longest segments are split into equal pieces
// until there are exactly `target`: a segment of length L cut into k pieces
// is chosen while L / k is the largest (earliest first on a tie), so the
// pieces come out close to evenly spaced along the drawing and its shape is
// kept exactly. fromStroke[i] is the index of the stroke segments[i] lies on.
// Returns false when the strokes already hold more segments than `target`, or
// none at all.
bool resampleStrokes(const std::vector<Stroke> &strokes, double atX, double atY, int target,
                     std::vector<Segment> &segments, std::vector<size_t> &fromStroke);
