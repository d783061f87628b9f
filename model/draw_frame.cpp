// The plain drawing: one frame at an offset, in the sketch colour.
#include "model_internal.h"

#include <GL/gl.h>

void drawFrame(const LineArtModel *model, int frame, float x, float y) {
    const LineFrame *lines = findFrame(model, frame);
    if (lines == nullptr) {
        return;
    }
    glBegin(GL_LINES);
    for (int32_t i = 0; i < lines->count; ++i) {
        const LineSegment &s = lines->segments[i];
        glColor4f(SKETCH_COLOR.red, SKETCH_COLOR.green, SKETCH_COLOR.blue, SKETCH_COLOR.alpha);
        emitJitteredSegment(s.x1 + x, s.y1 + y, s.x2 + x, s.y2 + y);
    }
    glEnd();
}
