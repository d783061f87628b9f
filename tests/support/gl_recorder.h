// gl_recorder.h - a test-only stand-in for the GL entry points the line-art
// model calls. Linked in place of the GL library, it records every call in
// order so that tests can check batches, colours and vertices without a window.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <vector>

enum class GlCallKind { Begin, End, Vertex, Color };

struct GlCall {
    GlCallKind kind;
    GLenum mode;      // Begin
    float x, y;       // Vertex
    float r, g, b, a; // Color
};

// Every call since the last clearGlCalls(), oldest first.
const std::vector<GlCall> &glCalls();
void clearGlCalls();

// The vertices recorded since the last clear, in order.
struct GlVertex {
    float x, y;
};
std::vector<GlVertex> recordedVertices();

// How many calls of the kind were recorded since the last clear.
std::size_t countGlCalls(GlCallKind kind);
