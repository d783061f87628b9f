// GL entry points that draw nothing, linked in place of the GL library by
// benchmarks and allocation counts. Each vertex costs one counter increment.
#include "gl_sink.h"

#include <GL/gl.h>

namespace {
bool inLines = false;
uint64_t lineVertices = 0;
uint64_t otherVertices = 0;
} // namespace

uint64_t glSinkLineVertices() {
    return lineVertices;
}
uint64_t glSinkOtherVertices() {
    return otherVertices;
}

extern "C" {
void glBegin(GLenum mode) {
    inLines = mode == GL_LINES;
}
void glEnd(void) {
    inLines = false;
}
void glVertex2f(GLfloat, GLfloat) {
    ++(inLines ? lineVertices : otherVertices);
}
void glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) {}
}
