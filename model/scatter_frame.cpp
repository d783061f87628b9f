// The scatter effect: every endpoint of a frame pulled toward its own random
// point of the canvas.
#include "model_internal.h"

#include <GL/gl.h>
#include <cstdlib>

void scatterFrame(const LineArtModel *model, int frame, float x, float y, float t) {
    const LineFrame *lines = findFrame(model, frame);
    if (lines == nullptr) {
        return;
    }
    // The targets are drawn whatever t is, so the stream advances alike.
    t = clampFraction(t);
    glBegin(GL_LINES);
    for (int32_t i = 0; i < lines->count; ++i) {
        const LineSegment &s = lines->segments[i];
        // Separate statements fix the order of the four target draws.
        const double u1 = drand48();
        const double u2 = drand48();
        const double u3 = drand48();
        const double u4 = drand48();
        // Formed once per segment; the five jittered copies share them.
        const double x1 = s.x1 + t * (CANVAS_WIDTH * u1 - s.x1);
        const double y1 = s.y1 + t * (CANVAS_HEIGHT * u2 - s.y1);
        const double x2 = s.x2 + t * (CANVAS_WIDTH * u3 - s.x2);
        const double y2 = s.y2 + t * (CANVAS_HEIGHT * u4 - s.y2);
        emitJitteredSegment(x1 + x, y1 + y, x2 + x, y2 + y);
    }
    glEnd();
}
