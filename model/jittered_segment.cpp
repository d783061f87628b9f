// The one way every line effect draws a segment: a bundle of jittered copies.
#include "model_internal.h"

#include <GL/gl.h>
#include <cstdlib>

void emitJitteredSegment(double x1, double y1, double x2, double y2) {
    for (int pass = 0; pass < JITTER_PASSES; ++pass) {
        // Separate statements fix the order of the draws: x before y, the
        // first endpoint before the second.
        const double jx1 = drand48() * JITTER_RANGE;
        const double jy1 = drand48() * JITTER_RANGE;
        glVertex2f(static_cast<GLfloat>(x1 + jx1), static_cast<GLfloat>(y1 + jy1));
        const double jx2 = drand48() * JITTER_RANGE;
        const double jy2 = drand48() * JITTER_RANGE;
        glVertex2f(static_cast<GLfloat>(x2 + jx2), static_cast<GLfloat>(y2 + jy2));
    }
}
