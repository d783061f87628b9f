// The linear morph: every segment of one frame on its straight way from its
// paired segment of another.
#include "model_internal.h"

#include <GL/gl.h>
#include <cmath>

void morphFrames(const LineArtModel *model, int source, int target, float t, float x, float y) {
    const LineFrame *from = findFrame(model, source);
    const LineFrame *to = findFrame(model, target);
    if (from == nullptr || to == nullptr) {
        return;
    }
    // The upper bound is tested first. A fraction that is not a number passes
    // both tests, so it is drawn as 0, the source drawing, never as NaN points.
    if (t > 1.0f) {
        t = 1.0f;
    } else if (t < 0.0f) {
        t = 0.0f;
    } else if (std::isnan(t)) {
        t = 0.0f;
    }
    const double blend = t;
    glBegin(GL_LINES);
    for (int32_t i = 0; i < to->count; ++i) {
        const LineSegment &end = to->segments[i];
        // Segment i of the source, or its segment 0 where it has no segment i.
        // A source without any segment leaves nothing to start from, so the
        // target segment starts from itself and is drawn in place at every t.
        const LineSegment &start =
            i < from->count ? from->segments[i] : (from->count > 0 ? from->segments[0] : end);
        // Computed once; the five jittered copies share it.
        const double x1 = start.x1 + (end.x1 - start.x1) * blend;
        const double y1 = start.y1 + (end.y1 - start.y1) * blend;
        const double x2 = start.x2 + (end.x2 - start.x2) * blend;
        const double y2 = start.y2 + (end.y2 - start.y2) * blend;
        emitJitteredSegment(x1 + x, y1 + y, x2 + x, y2 + y);
    }
    glEnd();
}
