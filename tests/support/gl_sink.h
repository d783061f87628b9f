// gl_sink.h - GL entry points that draw nothing, for measuring the drawing code
// alone. All they do is count the vertices given inside GL_LINES batches, so a
// measurement can say how much was drawn.
#pragma once

#include <cstdint>

// Vertices given inside GL_LINES batches since the program started.
uint64_t glSinkLineVertices();
