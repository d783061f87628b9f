// GL entry points that draw nothing, linked in place of the GL library by
// benchmarks and allocation counts. Each vertex costs one counter increment.
#include "gl_sink.h"

#include <GL/gl.h>

namespace {
bool inLines = false;
uint64_t lineVertices = 0;
} // namespace

uint64_t glSinkLineVertices() {
    return lineVertices;
}

extern "C" {
void glBegin(GLenum mode) {
    inLines = mode == GL_LINES;
}
void glEnd(void) {
    inLines = false;
}
void glVertex2f(GLfloat, GLfloat) {
    if (inLines) {
        ++lineVertices;
    }
}
void glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) {}
}
