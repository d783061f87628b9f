// drawing_recorder.h - a test-only stand-in for the line-art model's seven
// drawing operations. Linked in place of line_art_model, it records every call
// with all of its arguments, in order, and draws nothing, so a test can check
// exactly which operations a caller makes and with what.
#pragma once

#include "line_art_model.h"

#include <cstdint>
#include <ostream>
#include <vector>

enum class DrawingOperation {
    DrawFrame,
    MorphFrames,
    PingPongMorph,
    ArcMorph,
    ScaleFrame,
    ScatterFrame,
    SparkleField,
};

// One recorded call. Fields an operation does not take stay at their
// defaults, so two calls compare equal exactly when every argument matches.
struct DrawingCall {
    DrawingOperation operation = DrawingOperation::DrawFrame;
    const LineArtModel *model = nullptr;
    int frame = -1;  // drawn frame, morph source or ping-pong first
    int target = -1; // morph target or ping-pong second
    float x = 0.0f;
    float y = 0.0f;
    float t = 0.0f;     // morphFrames, arcMorph, scatterFrame
    float scale = 0.0f; // scaleFrame
    uint32_t time = 0;  // pingPongMorph
    uint32_t period = 0;
    float x1 = 0.0f; // sparkleField
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    float density = 0.0f;
};

// Exact comparison, float fields included: the arguments must be bit-for-bit
// the values expected, not merely close.
bool operator==(const DrawingCall &a, const DrawingCall &b);
inline bool operator!=(const DrawingCall &a, const DrawingCall &b) {
    return !(a == b);
}

// Prints the call with its arguments (floats to full precision) for failures.
std::ostream &operator<<(std::ostream &out, const DrawingCall &call);

// Every call since the last clearDrawingCalls(), oldest first.
const std::vector<DrawingCall> &drawingCalls();
void clearDrawingCalls();
