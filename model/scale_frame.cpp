// The scale effect: one frame enlarged or reduced about a pivot taken from its
// bounding box, the pivot placed at a given canvas position.
#include "model_internal.h"

#include <GL/gl.h>

void scaleFrame(const LineArtModel *model, int frame, float x, float y, float scale) {
    const LineFrame *lines = findFrame(model, frame);
    if (lines == nullptr) {
        return;
    }

    // The box starts from fixed values rather than the first endpoint, so a
    // drawing that lies wholly beyond one of them keeps that start value.
    // Each test stands on its own: one endpoint may move both ends of an axis.
    float maxX = 0.0f;
    float maxY = 0.0f;
    float minX = SCALE_BOX_MIN_X_START;
    float minY = SCALE_BOX_MIN_Y_START;
    const int32_t count = lines->count;
    for (int32_t i = 0; i < count; ++i) {
        const LineSegment &s = lines->segments[i];
        if (s.x1 > maxX) {
            maxX = static_cast<float>(s.x1);
        }
        if (s.x2 > maxX) {
            maxX = static_cast<float>(s.x2);
        }
        if (s.y1 > maxY) {
            maxY = static_cast<float>(s.y1);
        }
        if (s.y2 > maxY) {
            maxY = static_cast<float>(s.y2);
        }
        if (s.x1 < minX) {
            minX = static_cast<float>(s.x1);
        }
        if (s.x2 < minX) {
            minX = static_cast<float>(s.x2);
        }
        if (s.y1 < minY) {
            minY = static_cast<float>(s.y1);
        }
        if (s.y2 < minY) {
            minY = static_cast<float>(s.y2);
        }
    }

    // The pivot is half the box's size, not its centre: the frame point
    // (px, py) is the one that lands on (x, y).
    const float px = (maxX - minX) * 0.5f;
    const float py = (maxY - minY) * 0.5f;

    glBegin(GL_LINES);
    for (int32_t i = 0; i < lines->count; ++i) {
        const LineSegment &s = lines->segments[i];
        // The jitter is added after the scaling, so it keeps its size.
        emitJitteredSegment(x + (s.x1 - px) * scale, y + (s.y1 - py) * scale,
                            x + (s.x2 - px) * scale, y + (s.y2 - py) * scale);
    }
    glEnd();
}
