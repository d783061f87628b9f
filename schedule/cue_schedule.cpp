// The demo's script: every frame tests all cues of the table in order and
// makes the calls of each cue that holds.
#include "cue_schedule.h"

#include "cue_table.h"

namespace {

// The pan of cues 25 to 27: whole canvas units, integer division first.
float panX(uint32_t elapsed) {
    return static_cast<float>((elapsed - PAN_ORIGIN) / PAN_STEP_MS);
}

// The slide of cue 60's second drawing: integer division, then subtraction.
float slideX(uint32_t elapsed) {
    const int64_t steps = (elapsed - SLIDE_ORIGIN) / SLIDE_STEP_MS;
    return static_cast<float>(SLIDE_START_X - steps);
}

// The growing scale of cue 43, in double, handed on as float.
float growingScale(uint32_t elapsed) {
    return static_cast<float>(1.0 + static_cast<double>(elapsed - GROWING_SCALE_ORIGIN) /
                                        GROWING_SCALE_MS);
}

// Makes one call. `since` is elapsed - lower of the cue; `t` its fraction.
void makeCall(const LineArtModel *model, const CueCall &call, uint32_t elapsed, uint32_t since,
              float t) {
    const float x = cueCallX(call, elapsed);
    switch (call.operation) {
    case CueOperation::DrawFrame:
        drawFrame(model, call.frame, x, call.y);
        break;
    case CueOperation::MorphFrames:
        morphFrames(model, call.frame, call.target, t, x, call.y);
        break;
    case CueOperation::PingPongMorph:
        pingPongMorph(model, call.frame, call.target, since, call.period, x, call.y);
        break;
    case CueOperation::ArcMorph:
        arcMorph(model, call.frame, call.target, t, x, call.y);
        break;
    case CueOperation::ScaleFrame:
        scaleFrame(model, call.frame, x, call.y, cueCallScale(call, elapsed));
        break;
    case CueOperation::ScatterFrame:
        scatterFrame(model, call.frame, x, call.y, t);
        break;
    case CueOperation::SparkleField:
        sparkleField(call.sparkle.x1, call.sparkle.y1, call.sparkle.x2, call.sparkle.y2,
                     call.sparkle.density);
        break;
    }
}

} // namespace

float cueCallX(const CueCall &call, uint32_t elapsed) {
    switch (call.xKind) {
    case CueX::Pan:
        return panX(elapsed);
    case CueX::Slide:
        return slideX(elapsed);
    case CueX::Fixed:
        break;
    }
    return call.x;
}

float cueCallScale(const CueCall &call, uint32_t elapsed) {
    return call.parameter == CueParameter::GrowingScale ? growingScale(elapsed) : call.scale;
}

void runCueSchedule(const LineArtModel *model, uint32_t elapsed) {
    for (const Cue &cue : CUE_SCHEDULE) {
        if (!cueHolds(cue, elapsed)) {
            continue;
        }
        // Unsigned difference, at least 1 inside the cue; t is computed once in
        // float and passed on unclamped (the operations clamp it).
        const uint32_t since = elapsed - cue.lower;
        const float t = cue.divisor != NO_DIVISOR ? static_cast<float>(since) / cue.divisor : 0.0f;
        for (int k = 0; k < cue.callCount; ++k) {
            makeCall(model, cue.calls[k], elapsed, since, t);
        }
    }
}
