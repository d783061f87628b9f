/*
 * Implements four GL entry points as appends to one shared list and answers queries by scanning
 * it. They have C linkage to match the names the GL header declares. Calls from earlier drawing
 * stay in the counts and vertices until clearGlCalls runs.
 */
#include "gl_recorder.h"

#include <algorithm>

namespace {
std::vector<GlCall> &calls() {
    static std::vector<GlCall> recorded;
    return recorded;
}
} // namespace

const std::vector<GlCall> &glCalls() {
    return calls();
}
void clearGlCalls() {
    calls().clear();
}

std::vector<GlVertex> recordedVertices() {
    std::vector<GlVertex> vertices;
    for (const GlCall &call : calls()) {
        if (call.kind == GlCallKind::Vertex) {
            vertices.push_back({call.x, call.y});
        }
    }
    return vertices;
}

std::size_t countGlCalls(GlCallKind kind) {
    return static_cast<std::size_t>(std::count_if(
        calls().begin(), calls().end(), [kind](const GlCall &c) { return c.kind == kind; }));
}

extern "C" {
void glBegin(GLenum mode) {
    // Values follow GlCall's field order: kind, mode, x, y, then r, g, b, a.
    calls().push_back({GlCallKind::Begin, mode, 0, 0, 0, 0, 0, 0});
}
void glEnd(void) {
    calls().push_back({GlCallKind::End, 0, 0, 0, 0, 0, 0, 0});
}
void glVertex2f(GLfloat x, GLfloat y) {
    calls().push_back({GlCallKind::Vertex, 0, x, y, 0, 0, 0, 0});
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    calls().push_back({GlCallKind::Color, 0, 0, 0, r, g, b, a});
}
}
