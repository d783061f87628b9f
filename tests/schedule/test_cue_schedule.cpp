// The cue schedule's calls at chosen moments, through the drawing recorder:
// which operations run, in which order, with exactly which arguments.
#include "cue_schedule.h"
#include "drawing_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Stands for the loaded model; the schedule must hand this very pointer on.
const LineArtModel kModel = {60, 0, nullptr};

// Common base for the builders of calls that take a model. Fields it leaves alone, such as t,
// time, period and scale, keep the values of a fresh DrawingCall until the calling builder sets
// those its operation uses.
DrawingCall framed(DrawingOperation operation, int frame, int target, float x, float y) {
    DrawingCall c;
    c.operation = operation;
    c.model = &kModel;
    c.frame = frame;
    c.target = target;
    c.x = x;
    c.y = y;
    return c;
}

// Operations on a single frame carry -1 as their target.
DrawingCall draw(int frame, float x, float y) {
    return framed(DrawingOperation::DrawFrame, frame, -1, x, y);
}

DrawingCall morph(int source, int target, float t, float x, float y) {
    DrawingCall c = framed(DrawingOperation::MorphFrames, source, target, x, y);
    c.t = t;
    return c;
}

DrawingCall arc(int source, int target, float t, float x, float y) {
    DrawingCall c = framed(DrawingOperation::ArcMorph, source, target, x, y);
    c.t = t;
    return c;
}

// The time is the milliseconds since the cue's lower bound, not the schedule's elapsed time: the
// case at 46001 expects 1, the one at 64999 expects 7999.
DrawingCall pingPong(int first, int second, uint32_t time, uint32_t period, float x, float y) {
    DrawingCall c = framed(DrawingOperation::PingPongMorph, first, second, x, y);
    c.time = time;
    c.period = period;
    return c;
}

DrawingCall scale(int frame, float x, float y, float factor) {
    DrawingCall c = framed(DrawingOperation::ScaleFrame, frame, -1, x, y);
    c.scale = factor;
    return c;
}

// The fraction comes last here, while morph and arc take it before x and y. All three are floats,
// so swapped arguments would still compile.
DrawingCall scatter(int frame, float x, float y, float t) {
    DrawingCall c = framed(DrawingOperation::ScatterFrame, frame, -1, x, y);
    c.t = t;
    return c;
}

// The model stays unset because the field is drawn without one, which lets the same record serve
// the null model test as well.
DrawingCall sparkles() {
    DrawingCall c;
    c.operation = DrawingOperation::SparkleField;
    c.x1 = 347.0f;
    c.y1 = 53.0f;
    c.x2 = 455.0f;
    c.y2 = 115.0f;
    c.density = 0.2f;
    return c;
}

// The morph fraction: the unsigned difference, made a float, divided in float.
float fraction(uint32_t elapsed, uint32_t lower, float divisor) {
    // The result is not clamped: 80969 with lower bound 77075 and divisor 1925 gives 3894 / 1925,
    // about 2.02. An elapsed below the lower bound would wrap to a huge number, so callers pass
    // later moments.
    return static_cast<float>(elapsed - lower) / divisor;
}

// Cues 12, 16, 20 (four offsets) and 24: frames 9 to 10 along y = 490, which
// hold together from 45328 to 64999.
std::vector<DrawingCall> strip(uint32_t elapsed) {
    // Four of the calls share this value. At 46001 it is 4586 / 285, about 16.1, long past the end
    // of the morph.
    const float t20 = fraction(elapsed, 41415, 285.0f);
    return {
        morph(9, 10, fraction(elapsed, 33763, 237.0f), 0.0f, 490.0f),
        morph(9, 10, fraction(elapsed, 37626, 374.0f), 100.0f, 490.0f),
        morph(9, 10, t20, 250.0f, 490.0f),
        morph(9, 10, t20, 320.0f, 490.0f),
        morph(9, 10, t20, 650.0f, 490.0f),
        morph(9, 10, t20, 520.0f, 490.0f),
        morph(9, 10, fraction(elapsed, 45327, 273.0f), 430.0f, 490.0f),
    };
}

// The extra call goes at the end because the cue behind it runs after the strip's seven, making
// eight in all.
std::vector<DrawingCall> stripThen(uint32_t elapsed, const DrawingCall &last) {
    std::vector<DrawingCall> calls = strip(elapsed);
    calls.push_back(last);
    return calls;
}

// Seven offsets along y = 490, one t for all.
std::vector<DrawingCall> sevenfold(int source, int target, float t) {
    std::vector<DrawingCall> calls;
    // The same offsets in the same order as in strip, with 650 before 520 and 430. Calls are
    // compared by position, so sorting them would break the match.
    for (float x : {0.0f, 100.0f, 250.0f, 320.0f, 650.0f, 520.0f, 430.0f}) {
        calls.push_back(morph(source, target, t, x, 490.0f));
    }
    return calls;
}

// Frame 35 with the sparkle field, then whatever follows.
std::vector<DrawingCall> sparkleScene(std::vector<DrawingCall> after) {
    std::vector<DrawingCall> calls = {draw(35, 100.0f, 0.0f), sparkles()};
    calls.insert(calls.end(), after.begin(), after.end());
    return calls;
}

// Worked out in double and narrowed to float once, by the cases that use it. At 115783 it gives
// 1.002, at 119936 it gives 1 + 4154 / 500 = 9.308.
double growing(uint32_t elapsed) {
    return 1.0 + static_cast<double>(elapsed - 115782) / 500.0;
}

// One moment and the complete list of calls expected then; an empty list means that nothing may be
// drawn.
struct ScheduleCase {
    const char *name;
    uint32_t elapsed;
    std::vector<DrawingCall> calls;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter,
// instead of dumping the struct's bytes.
void PrintTo(const ScheduleCase &c, std::ostream *out) {
    *out << c.name << " at " << c.elapsed;
}

// Many cases sit on a cue's edge or one millisecond beside it, since both bounds are exclusive:
// 4100 draws nothing, and 4101 starts the arc at 1 / 200. The last cue has no upper bound, hence
// the case at UINT32_MAX.
std::vector<ScheduleCase> scheduleCases() {
    // Positions move in whole steps. The pan gains 1 per full 100 ms from 46000, so 46099 still
    // gives 0 and 50309 gives 43, carrying on across the change of cue. The slide loses 1 per full
    // 10 ms from 160000: at 164022 that is 800 - 402 = 398.
    return {
        {"StartShowsNothing", 0, {}},
        {"FirstMillisecond", 1, {morph(0, 1, 1.0f / 3900.0f, 0.0f, 0.0f)}},
        {"FractionPassedUnclamped", 4099, {morph(0, 1, 4099.0f / 3900.0f, 0.0f, 0.0f)}},
        {"SharedBound4100", 4100, {}},
        {"ArcAfterSharedBound", 4101, {arc(1, 2, 1.0f / 200.0f, 0.0f, 0.0f)}},
        {"PauseBegins", 30000, {}},
        {"PauseMiddle", 30500, {}},
        {"PauseEnds", 31024, {}},
        {"AfterPause", 31025, {morph(6, 7, 1.0f / 476.0f, 0.0f, 490.0f)}},
        {"EightCallsAt46001", 46001, stripThen(46001, pingPong(31, 32, 1, 60, 0.0f, 200.0f))},
        {"PanStill0", 46099, stripThen(46099, pingPong(31, 32, 99, 60, 0.0f, 200.0f))},
        {"PanReaches1", 46100, stripThen(46100, pingPong(31, 32, 100, 60, 1.0f, 200.0f))},
        {"SharedBoundInsideOtherCues", 50308, strip(50308)},
        {"PanRunsOnInMorph", 50309, stripThen(50309, morph(32, 33, 1.0f / 6692.0f, 43.0f, 180.0f))},
        {"LongMorphStaysBelow1", 56999,
         stripThen(56999, morph(32, 33, 6691.0f / 6692.0f, 109.0f, 180.0f))},
        {"PanRunsOnInPingPong", 57001, stripThen(57001, pingPong(33, 34, 1, 40, 110.0f, 200.0f))},
        {"PanLast", 64999, stripThen(64999, pingPong(33, 34, 7999, 40, 189.0f, 200.0f))},
        {"SharedBound65000", 65000, {}},
        {"TwoCallsShareT",
         80969,
         {morph(39, 46, fraction(80969, 77075, 1925.0f), 0.0f, 0.0f),
          morph(56, 47, 1.0f / 1032.0f, 0.0f, 0.0f), morph(55, 48, 1.0f / 1032.0f, 0.0f, 0.0f)}},
        {"GrowingScaleFirst",
         115783,
         {scale(22, 432.0f, 310.0f, static_cast<float>(growing(115783)))}},
        // Here single precision throughout would give a different float.
        {"GrowingScaleInDouble",
         115840,
         {scale(22, 432.0f, 310.0f, static_cast<float>(growing(115840)))}},
        {"GrowingScaleLast",
         119936,
         {scale(22, 432.0f, 310.0f, static_cast<float>(growing(119936)))}},
        {"InnerCueBoundExcluded", 127070, sparkleScene({})},
        {"InnerCueFirst", 127071, sparkleScene({draw(38, 0.0f, 125.0f)})},
        {"InnerCueLast", 127094, sparkleScene({draw(38, 0.0f, 125.0f)})},
        {"InnerCueOver", 127095, sparkleScene({})},
        {"SharedBound128000", 128000, {}},
        {"SevenOffsetsInOrder", 135001, sevenfold(10, 42, 1.0f / 3000.0f)},
        {"SlideStarts", 160001, sparkleScene({draw(37, 800.0f, 200.0f)})},
        {"SlideFirstStep", 160010, sparkleScene({draw(37, 799.0f, 200.0f)})},
        {"SlideEnds", 164022, sparkleScene({draw(37, 398.0f, 200.0f)})},
        {"SharedBound164023", 164023, {}},
        {"ScatterStarts",
         164024,
         {scatter(35, 100.0f, 0.0f, 1.0f / 77.0f), draw(37, 398.0f, 200.0f)}},
        {"SharedBound191974", 191974, {}},
        {"LastCueOpens", 191975, {draw(20, 100.0f, 100.0f)}},
        {"LastCueMuchLater", 3600000, {draw(20, 100.0f, 100.0f)}},
        {"LastCueAtCounterTop", UINT32_MAX, {draw(20, 100.0f, 100.0f)}},
    };
}

class CueScheduleTest : public ::testing::TestWithParam<ScheduleCase> {
  protected:
    // The recorder's list outlives a single test, so calls left from an earlier case would
    // otherwise be counted in this one.
    void SetUp() override { clearDrawingCalls(); }
};

TEST_P(CueScheduleTest, MakesExactlyTheseCallsInOrder) {
    const ScheduleCase &c = GetParam();
    runCueSchedule(&kModel, c.elapsed);
    const std::vector<DrawingCall> &got = drawingCalls();
    // Fatal on purpose: the loop below indexes both lists with one counter and needs them equally
    // long.
    ASSERT_EQ(got.size(), c.calls.size()) << "at " << c.elapsed;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i], c.calls[i]) << "call " << i << " at " << c.elapsed;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, CueScheduleTest, ::testing::ValuesIn(scheduleCases()),
                         [](const ::testing::TestParamInfo<ScheduleCase> &param) {
                             // The name becomes the last part of the test's name, so each must be
                             // unique and hold just letters, digits and underscores.
                             return std::string(param.param.name);
                         });

// The schedule examines no model: a null one is handed on like any other, and
// the operations (not the schedule) decide that nothing of it can be drawn.
TEST(CueScheduleNullModel, HandsNullOnToEveryOperationButTheSparkles) {
    // This test does not use the fixture, so it has to empty the recorder itself.
    clearDrawingCalls();
    // At this moment the sparkle field lies between two frame drawings, 35 and 38, so one run
    // covers calls with and without a model.
    runCueSchedule(nullptr, 127071);
    const std::vector<DrawingCall> &got = drawingCalls();
    ASSERT_EQ(got.size(), 3u);
    // Operation and model are checked singly because draw() would build a record that points to
    // kModel.
    EXPECT_EQ(got[0].operation, DrawingOperation::DrawFrame);
    EXPECT_EQ(got[0].model, nullptr);
    EXPECT_EQ(got[1], sparkles());
    EXPECT_EQ(got[2].operation, DrawingOperation::DrawFrame);
    EXPECT_EQ(got[2].model, nullptr);
}

} // namespace
