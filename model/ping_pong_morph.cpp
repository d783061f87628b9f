// The ping-pong morph: a linear morph driven by a time and a period, whose two
// frames are exchanged each time the phase falls from its top to its bottom.
#include "model_internal.h"

namespace {

// The swing in progress, shared by every call whatever its caller or pair.
// Zero at program start and never re-initialised.
struct PingPongState {
    int32_t from;    // frame the swing starts from (the morph's source)
    int32_t to;      // frame the swing goes to (the morph's target)
    float lastPhase; // phase of the previous call
};

} // namespace

void pingPongMorph(const LineArtModel *model, int first, int second, uint32_t time, uint32_t period,
                   float x, float y) {
    static PingPongState state = {0, 0, 0.0f};
    // A call that cannot draw its pair draws nothing and leaves the swing as
    // it was, like every other drawing operation given a frame it lacks.
    if (findFrame(model, first) == nullptr || findFrame(model, second) == nullptr) {
        return;
    }
    // Only `from` decides whether the pair is new: a pair that holds it, in
    // either order, goes on with the current swing.
    if (state.from != first && state.from != second) {
        state.from = first;
        state.to = second;
        state.lastPhase = 0.0f;
    }
    // The bits of time that period has set, as a fraction of period: 0 when
    // none is set, 1 when all are. A period of 0 has no bits, so its phase is
    // 0 rather than 0 / 0.
    float phase = 0.0f;
    if (period != 0) {
        phase = static_cast<float>(time & period) / static_cast<float>(period);
    }
    if (static_cast<double>(state.lastPhase) > PINGPONG_HIGH_PHASE &&
        static_cast<double>(phase) < PINGPONG_LOW_PHASE) {
        const int32_t swapped = state.from;
        state.from = state.to;
        state.to = swapped;
    }
    morphFrames(model, state.from, state.to, phase, x, y);
    state.lastPhase = phase;
}
