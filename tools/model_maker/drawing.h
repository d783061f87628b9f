// drawing.h - the records the model generator works on: a description of
// shapes, glyphs and frames as read from the drawing files, and the strokes a
// frame expands to.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Where a command or block was written: its file and 1-based line.
struct SourceLine {
    std::string file;
    int line = 0;
};

struct Point {
    double x;
    double y;
};

// A polyline: every consecutive pair of points is one segment of the model.
using Stroke = std::vector<Point>;

// The segments a stroke draws: one between each two points in a row.
inline size_t strokeSegmentCount(const Stroke &stroke) {
    return stroke.size() > 1 ? stroke.size() - 1 : 0;
}

// One drawing command as written: its word, its numbers, the name or text it
// carries (for `use`, `text` and `ctext`) and where it was written.
struct Command {
    std::string op;
    std::vector<double> numbers;
    std::string word;
    SourceLine where;
};

// A named group of commands placed by `use`; a glyph is a shape named
// "glyph:<character>" with the advance it takes in a line of text.
struct ShapeDef {
    std::string name;
    double advance = 0.0;
    std::vector<Command> commands;
    SourceLine where;
};

// Most segments a frame may have, drawn or asked for with `segments`: a frame
// holds a few hundred, and the demo draws every one of them each video frame.
inline constexpr int MAX_FRAME_SEGMENTS = 100000;

// A frame of the model: its index, the offset it is drawn at (its commands are
// written as the drawing appears on the canvas there), the segment count it is
// resampled to (0: as drawn) and a caption for the model file.
struct FrameDef {
    int index = 0;
    double atX = 0.0;
    double atY = 0.0;
    int segments = 0;
    std::string caption;
    std::vector<Command> commands;
    SourceLine where;
};

struct Description {
    std::vector<ShapeDef> shapes;
    std::vector<FrameDef> frames;
};

// A frame ready to be written: its segments as x1 y1 x2 y2 in model units.
struct Segment {
    double x1;
    double y1;
    double x2;
    double y2;
};

// A frame ready to be written, with where it was drawn: `where` is its frame
// line, and lines[i] the line (in the same file) of the frame's command that
// drew segments[i], so a fault found in writing can name it.
struct FrameSegments {
    int index = 0;
    std::string caption;
    std::vector<Segment> segments;
    SourceLine where;
    std::vector<int> lines;
};
