// model_internal.h - helpers shared by the line-art model's drawing operations.
// Not part of the library's public contract: only code under model/ includes it.
#pragma once

#include "line_art_model.h"

#include <cmath>

// The frame at index `frame`, or null when there is no model or the index lies
// outside 0..frameCount-1. Every drawing operation asks this first and draws
// nothing (no GL call, no random value) on null.
const LineFrame *findFrame(const LineArtModel *model, int frame);

// Emits JITTER_PASSES copies of the segment from (x1, y1) to (x2, y2), each
// vertex moved by its own drand48() * JITTER_RANGE on x and then on y, the
// first endpoint before the second: 10 glVertex2f calls and 20 drand48 values.
// Must be called inside an open glBegin(GL_LINES) batch; issues no other GL
// call. The coordinates are canvas units, already placed by the caller.
void emitJitteredSegment(double x1, double y1, double x2, double y2);

// A morph fraction clamped to [0, 1]: above 1 becomes 1, below 0 becomes 0.
// A fraction that is not a number passes both tests and becomes 0, so it draws
// what 0 draws rather than NaN points.
inline float clampFraction(float t) {
    if (t > 1.0f) {
        return 1.0f;
    }
    if (t < 0.0f || std::isnan(t)) {
        return 0.0f;
    }
    return t;
}

// The segment of `source` that segment i of a two-frame morph's target starts
// from: segment i, or segment 0 where `source` has no segment i. A source
// without any segment leaves nothing to start from, so the target segment
// `end` starts from itself and is drawn in place at every fraction.
inline const LineSegment &pairedSegment(const LineFrame &source, int32_t i,
                                        const LineSegment &end) {
    if (i < source.count) {
        return source.segments[i];
    }
    return source.count > 0 ? source.segments[0] : end;
}
