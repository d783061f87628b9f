/*
 * Defines the drawing operations so that each appends one DrawingCall to a list shared by the
 * whole process, which drawingCalls exposes and clearDrawingCalls empties. Operations on a model
 * start from withFrames and then set the extra fields they take, while sparkleField fills a record
 * directly. Comparison and stream output let a test match records and read a mismatch. The list
 * outlives a single test, so it must be cleared before a test that expects to start from nothing.
 */
#include "drawing_recorder.h"

#include <iomanip>
#include <limits>

namespace {

// Being a function-local static, the list is constructed on first use, so even a call made during
// static initialisation finds it ready.
std::vector<DrawingCall> &calls() {
    static std::vector<DrawingCall> recorded;
    return recorded;
}

const char *operationName(DrawingOperation operation) {
    switch (operation) {
    case DrawingOperation::DrawFrame:
        return "drawFrame";
    case DrawingOperation::MorphFrames:
        return "morphFrames";
    case DrawingOperation::PingPongMorph:
        return "pingPongMorph";
    case DrawingOperation::ArcMorph:
        return "arcMorph";
    case DrawingOperation::ScaleFrame:
        return "scaleFrame";
    case DrawingOperation::ScatterFrame:
        return "scatterFrame";
    case DrawingOperation::SparkleField:
        return "sparkleField";
    }
    // Reached only by a value that matches no enumerator. With no default case, a compiler can
    // still warn when a new operation lacks a name.
    return "?";
}

// Leaves t, scale, time, period, the rectangle and density at their defaults. Operations on a
// single frame pass -1 as target, which is that field's default too.
DrawingCall withFrames(DrawingOperation operation, const LineArtModel *model, int frame, int target,
                       float x, float y) {
    DrawingCall c;
    c.operation = operation;
    c.model = model;
    c.frame = frame;
    c.target = target;
    c.x = x;
    c.y = y;
    return c;
}

} // namespace

// Models match by address, not content. A field added to DrawingCall must be added here, or calls
// that differ only in it would compare equal.
bool operator==(const DrawingCall &a, const DrawingCall &b) {
    return a.operation == b.operation && a.model == b.model && a.frame == b.frame &&
           a.target == b.target && a.x == b.x && a.y == b.y && a.t == b.t && a.scale == b.scale &&
           a.time == b.time && a.period == b.period && a.x1 == b.x1 && a.y1 == b.y1 &&
           a.x2 == b.x2 && a.y2 == b.y2 && a.density == b.density;
}

std::ostream &operator<<(std::ostream &out, const DrawingCall &c) {
    // For float this is 9 digits, enough to tell neighbouring values apart; the usual 6 would
    // print 0.1f and the next float alike. The setting stays with the stream, so it is put back
    // below.
    const auto precision = out.precision(std::numeric_limits<float>::max_digits10);
    out << operationName(c.operation) << "(model " << c.model << ", frames " << c.frame << " "
        << c.target << ", x " << c.x << ", y " << c.y << ", t " << c.t << ", scale " << c.scale
        << ", time " << c.time << ", period " << c.period << ", rect " << c.x1 << " " << c.y1 << " "
        << c.x2 << " " << c.y2 << ", density " << c.density << ")";
    out.precision(precision);
    return out;
}

// A later recorded call may reallocate the vector, so references to its elements should not be
// kept across drawing.
const std::vector<DrawingCall> &drawingCalls() {
    return calls();
}
void clearDrawingCalls() {
    calls().clear();
}

void drawFrame(const LineArtModel *model, int frame, float x, float y) {
    calls().push_back(withFrames(DrawingOperation::DrawFrame, model, frame, -1, x, y));
}

void morphFrames(const LineArtModel *model, int source, int target, float t, float x, float y) {
    DrawingCall c = withFrames(DrawingOperation::MorphFrames, model, source, target, x, y);
    c.t = t;
    calls().push_back(c);
}

// Time and period are stored as given and no phase is worked out, so t stays 0.
void pingPongMorph(const LineArtModel *model, int first, int second, uint32_t time, uint32_t period,
                   float x, float y) {
    DrawingCall c = withFrames(DrawingOperation::PingPongMorph, model, first, second, x, y);
    c.time = time;
    c.period = period;
    calls().push_back(c);
}

void arcMorph(const LineArtModel *model, int source, int target, float t, float x, float y) {
    DrawingCall c = withFrames(DrawingOperation::ArcMorph, model, source, target, x, y);
    c.t = t;
    calls().push_back(c);
}

void scaleFrame(const LineArtModel *model, int frame, float x, float y, float scale) {
    DrawingCall c = withFrames(DrawingOperation::ScaleFrame, model, frame, -1, x, y);
    c.scale = scale;
    calls().push_back(c);
}

void scatterFrame(const LineArtModel *model, int frame, float x, float y, float t) {
    DrawingCall c = withFrames(DrawingOperation::ScatterFrame, model, frame, -1, x, y);
    c.t = t;
    calls().push_back(c);
}

void sparkleField(float x1, float y1, float x2, float y2, float density) {
    DrawingCall c;
    c.operation = DrawingOperation::SparkleField;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.density = density;
    calls().push_back(c);
}
