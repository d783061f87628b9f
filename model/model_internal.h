// model_internal.h - helpers shared by the line-art model's drawing operations.
// Not part of the library's public contract: only code under model/ includes it.
#pragma once

#include "line_art_model.h"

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
