// The ping-pong morph: phases, swaps and resets of its shared state. Every
// case first calls with the pair (8, 9), which leaves `from` at 8 or 9, so
// the case's first call, with a pair of frames 1 to 4, always resets: the
// cases hold whatever order they run in, all in one process or each in its own.
#include "gl_recorder.h"
#include "line_art_model.h"
#include "morph_expectations.h"
#include "random_stream.h"
#include "test_model.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One segment per frame, each frame's lying elsewhere, so every blend of two
// frames shows which frames and how far.
const TestModel &pairModel() {
    static const TestModel model{
        {{3, 5, 500, 11}},     {{67, 37, 484, 19}},   {{131, 69, 468, 27}},  {{195, 101, 452, 35}},
        {{259, 133, 436, 43}}, {{323, 165, 420, 51}}, {{387, 197, 404, 59}}, {{451, 229, 388, 67}},
        {{515, 261, 372, 75}}, {{579, 293, 356, 83}},
    };
    return model;
}

const float kX = 12.5f;
const float kY = -40.0f;

void leaveFrames1To4() {
    pingPongMorph(pairModel().get(), 8, 9, 0, 60, kX, kY);
}

struct PhaseCase {
    uint32_t period, time;
    double phase;
};

void PrintTo(const PhaseCase &c, std::ostream *out) {
    *out << "period " << c.period << " time " << c.time;
}

class PingPongPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(PingPongPhaseTest, AResettingCallDrawsTheFirstFrameTowardTheSecondAtThePhase) {
    const PhaseCase &c = GetParam();
    leaveFrames1To4();
    checkPingPongStep(pairModel().get(), {1, 2, c.time, c.period, 1, 2, c.phase}, kX, kY);
}

// The phase is the bits of time that period has, over period: not a modulo.
INSTANTIATE_TEST_SUITE_P(
    Phases, PingPongPhaseTest,
    ::testing::Values(PhaseCase{60, 30, 28.0 / 60}, PhaseCase{60, 60, 1}, PhaseCase{60, 61, 1},
                      PhaseCase{60, 62, 1}, PhaseCase{60, 63, 1}, PhaseCase{60, 64, 0},
                      PhaseCase{60, 65, 0}, PhaseCase{60, 66, 0}, PhaseCase{60, 67, 0},
                      PhaseCase{60, 71, 1.0 / 15}, PhaseCase{60, 0xffffffffu, 1},
                      PhaseCase{40, 16, 0}, PhaseCase{40, 24, 0.2}, PhaseCase{40, 40, 1},
                      PhaseCase{40, 48, 0.8}, PhaseCase{40, 80, 0}, PhaseCase{1000, 500, 0.48},
                      PhaseCase{1000, 999, 0.992}, PhaseCase{1000, 1000, 1},
                      PhaseCase{1000, 1024, 0}, PhaseCase{1000, 1032, 0.008},
                      // A period without bits has the phase 0, not 0 / 0.
                      PhaseCase{0, 12345, 0}, PhaseCase{0, 0, 0}),
    [](const auto &testInfo) {
        return "period_" + std::to_string(testInfo.param.period) + "_time_" +
               std::to_string(testInfo.param.time);
    });

struct SwingCase {
    const char *name;
    std::vector<PingPongStep> steps;
};

void PrintTo(const SwingCase &c, std::ostream *out) {
    *out << c.name;
}

class PingPongSwingTest : public ::testing::TestWithParam<SwingCase> {};

TEST_P(PingPongSwingTest, EachCallDrawsTheSwingThatTheStateHolds) {
    leaveFrames1To4();
    const std::vector<PingPongStep> &steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i) + " at " + std::to_string(steps[i].time));
        checkPingPongStep(pairModel().get(), steps[i], kX, kY);
    }
}

// Each step: pair, time, period, then the frames and phase it must draw.
INSTANTIATE_TEST_SUITE_P(
    Swings, PingPongSwingTest,
    ::testing::Values(
        SwingCase{
            "period_60_swaps_as_the_phase_falls_from_1_to_0",
            {{1, 2, 63, 60, 1, 2, 1}, {1, 2, 64, 60, 2, 1, 0}, {1, 2, 68, 60, 2, 1, 4.0 / 60}}},
        SwingCase{"period_60_does_not_swap_from_63_to_71",
                  {{1, 2, 63, 60, 1, 2, 1}, {1, 2, 71, 60, 1, 2, 1.0 / 15}}},
        SwingCase{"period_60_at_16_ms_falls_back_without_a_swap",
                  {{1, 2, 47, 60, 1, 2, 44.0 / 60},
                   {1, 2, 63, 60, 1, 2, 1},
                   {1, 2, 79, 60, 1, 2, 12.0 / 60}}},
        SwingCase{"period_40_swaps_at_its_turn",
                  {{1, 2, 63, 40, 1, 2, 1}, {1, 2, 64, 40, 2, 1, 0}, {1, 2, 88, 40, 2, 1, 0.2}}},
        SwingCase{"period_1000_swaps_at_its_turn",
                  {{1, 2, 1023, 1000, 1, 2, 1},
                   {1, 2, 1024, 1000, 2, 1, 0},
                   {1, 2, 1032, 1000, 2, 1, 0.008}}},
        SwingCase{"swings_back_and_forth_over_cycles",
                  {{1, 2, 63, 60, 1, 2, 1},
                   {1, 2, 64, 60, 2, 1, 0},
                   {1, 2, 127, 60, 2, 1, 1},
                   {1, 2, 128, 60, 1, 2, 0}}},
        SwingCase{
            "a_reset_never_swaps",
            {{1, 2, 63, 60, 1, 2, 1}, {3, 4, 64, 60, 3, 4, 0}, {3, 4, 68, 60, 3, 4, 4.0 / 60}}},
        SwingCase{
            "the_pair_in_the_other_order_goes_on",
            {{1, 2, 30, 60, 1, 2, 28.0 / 60}, {2, 1, 63, 60, 1, 2, 1}, {2, 1, 64, 60, 2, 1, 0}}},
        SwingCase{"a_pair_holding_from_goes_on_without_its_other_frame",
                  {{1, 2, 30, 60, 1, 2, 28.0 / 60}, {3, 1, 63, 60, 1, 2, 1}}},
        SwingCase{"a_pair_holding_only_to_resets",
                  {{1, 2, 30, 60, 1, 2, 28.0 / 60}, {2, 3, 31, 60, 2, 3, 28.0 / 60}}},
        SwingCase{"after_a_swap_the_new_from_goes_on_and_the_old_one_resets",
                  {{1, 2, 63, 60, 1, 2, 1},
                   {1, 2, 64, 60, 2, 1, 0},
                   {2, 3, 68, 60, 2, 1, 4.0 / 60},
                   {1, 3, 72, 60, 1, 3, 8.0 / 60}}},
        // A call that cannot draw leaves the state as it was: the swing, and
        // the phase 1 that the next call swaps on.
        SwingCase{"a_call_that_cannot_draw_leaves_the_state_alone",
                  {{1, 2, 63, 60, 1, 2, 1},
                   {1, 99, 64, 60, -1, -1, 0},
                   {-1, 2, 64, 60, -1, -1, 0},
                   {1, 2, 64, 60, -1, -1, 0, true},
                   {1, 2, 64, 60, 2, 1, 0}}},
        // Period 4095 has every bit below 4096, so its phase is time / 4095 and
        // comes close to both marks: 4091 and 4090 lie just above and below
        // 0.999, 4 and 5 (of the next cycle) just below and above 0.001.
        SwingCase{"just_above_the_high_mark_then_just_below_the_low_mark_swaps",
                  {{1, 2, 4091, 4095, 1, 2, 4091.0 / 4095}, {1, 2, 4100, 4095, 2, 1, 4.0 / 4095}}},
        SwingCase{"just_below_the_high_mark_does_not_swap",
                  {{1, 2, 4090, 4095, 1, 2, 4090.0 / 4095}, {1, 2, 4100, 4095, 1, 2, 4.0 / 4095}}},
        SwingCase{"just_above_the_low_mark_does_not_swap",
                  {{1, 2, 4091, 4095, 1, 2, 4091.0 / 4095}, {1, 2, 4101, 4095, 1, 2, 5.0 / 4095}}},
        // The phase 0 of a period without bits falls from 1 like any other.
        SwingCase{"period_0_is_phase_0",
                  {{1, 2, 7, 0, 1, 2, 0}, {1, 2, 63, 60, 1, 2, 1}, {1, 2, 63, 0, 2, 1, 0}}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
