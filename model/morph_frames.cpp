// The linear morph: every segment of one frame on its straight way from its
// paired segment of another.
#include "model_internal.h"

#include <GL/gl.h>

void morphFrames(const LineArtModel *model, int source, int target, float t, float x, float y) {
    const LineFrame *from = findFrame(model, source);
    const LineFrame *to = findFrame(model, target);
    if (from == nullptr || to == nullptr) {
        return;
    }
    const double blend = clampFraction(t);
    glBegin(GL_LINES);
    for (int32_t i = 0; i < to->count; ++i) {
        const LineSegment &end = to->segments[i];
        const LineSegment &start = pairedSegment(*from, i, end);
        // Computed once; the five jittered copies share it.
        const double x1 = start.x1 + (end.x1 - start.x1) * blend;
        const double y1 = start.y1 + (end.y1 - start.y1) * blend;
        const double x2 = start.x2 + (end.x2 - start.x2) * blend;
        const double y2 = start.y2 + (end.y2 - start.y2) * blend;
        emitJitteredSegment(x1 + x, y1 + y, x2 + x, y2 + y);
    }
    glEnd();
}
