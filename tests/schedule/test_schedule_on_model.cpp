// The schedule driving the real drawing operations, GL recorded: what a frame
// draws when the model is missing or lacks some of the frames it names.
#include "cue_schedule.h"
#include "gl_recorder.h"
#include "test_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The open intervals in which the demo shows the sparkle field.
const std::vector<std::pair<uint32_t, uint32_t>> SPARKLE_TIMES = {
    {126083, 128000}, {133000, 135000}, {140000, 143000}, {160000, 164023}};

bool sparkleTime(uint32_t elapsed) {
    for (const auto &span : SPARKLE_TIMES) {
        if (elapsed > span.first && elapsed < span.second) {
            return true;
        }
    }
    return false;
}

// Every 10 ms of the demo and beyond, plus each sparkle interval's bounds and
// their neighbours.
std::vector<uint32_t> sweepTimes() {
    std::vector<uint32_t> times;
    for (uint32_t elapsed = 0; elapsed <= 200000; elapsed += 10) {
        times.push_back(elapsed);
    }
    for (const auto &span : SPARKLE_TIMES) {
        for (uint32_t bound : {span.first, span.second}) {
            times.insert(times.end(), {bound - 1, bound, bound + 1});
        }
    }
    return times;
}

// A GL_POINTS batch in the sparkle colour, holding only vertices.
::testing::AssertionResult isSparkleBatch(const std::vector<GlCall> &calls) {
    if (calls.size() < 3 || calls[0].kind != GlCallKind::Color ||
        calls[1].kind != GlCallKind::Begin || calls.back().kind != GlCallKind::End) {
        return ::testing::AssertionFailure() << calls.size() << " calls, not colour-begin-end";
    }
    if (calls[0].r != 1.0f || calls[0].g != 1.0f || calls[0].b != 1.0f || calls[0].a != 0.1f ||
        calls[1].mode != static_cast<GLenum>(GL_POINTS)) {
        return ::testing::AssertionFailure() << "not the sparkle colour or not GL_POINTS";
    }
    for (std::size_t i = 2; i + 1 < calls.size(); ++i) {
        if (calls[i].kind != GlCallKind::Vertex) {
            return ::testing::AssertionFailure() << "call " << i << " is not a vertex";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(ScheduleOnModel, NullModelShowsOnlyTheSparkleField) {
    for (uint32_t elapsed : sweepTimes()) {
        clearGlCalls();
        runCueSchedule(nullptr, elapsed);
        if (sparkleTime(elapsed)) {
            ASSERT_TRUE(isSparkleBatch(glCalls())) << "at " << elapsed;
        } else {
            ASSERT_TRUE(glCalls().empty()) << glCalls().size() << " GL calls at " << elapsed;
        }
    }
}

// Frames 0 to 20 only, one segment each; frame 20 has a second one.
const TestModel &shortModel() {
    static const TestModel model = [] {
        return TestModel{
            {{0, 0, 10, 0}},   {{0, 1, 10, 1}},   {{0, 2, 10, 2}},
            {{0, 3, 10, 3}},   {{0, 4, 10, 4}},   {{0, 5, 10, 5}},
            {{0, 6, 10, 6}},   {{0, 7, 10, 7}},   {{0, 8, 10, 8}},
            {{0, 9, 10, 9}},   {{0, 10, 10, 10}}, {{0, 11, 10, 11}},
            {{0, 12, 10, 12}}, {{0, 13, 10, 13}}, {{0, 14, 10, 14}},
            {{0, 15, 10, 15}}, {{0, 16, 10, 16}}, {{0, 17, 10, 17}},
            {{0, 18, 10, 18}}, {{0, 19, 10, 19}}, {{200, 50, 300, 50}, {200, 60, 300, 160}},
        };
    }();
    return model;
}

struct ShortModelCase {
    const char *name;
    uint32_t elapsed;
    int lineBatches;  // one per call whose frames the model holds
    int lineVertices; // 10 per segment drawn
    bool sparkles;
};

void PrintTo(const ShortModelCase &c, std::ostream *out) {
    *out << c.name << " at " << c.elapsed;
}

class ScheduleShortModel : public ::testing::TestWithParam<ShortModelCase> {};

TEST_P(ScheduleShortModel, CuesNamingMissingFramesDrawNothing) {
    const ShortModelCase &c = GetParam();
    clearGlCalls();
    runCueSchedule(shortModel().get(), c.elapsed);
    int lineBatches = 0;
    int lineVertices = 0;
    int pointBatches = 0;
    GLenum mode = 0;
    for (const GlCall &call : glCalls()) {
        if (call.kind == GlCallKind::Begin) {
            mode = call.mode;
            (mode == GL_LINES ? lineBatches : pointBatches) += 1;
        } else if (call.kind == GlCallKind::Vertex && mode == GL_LINES) {
            ++lineVertices;
        }
    }
    EXPECT_EQ(lineBatches, c.lineBatches);
    EXPECT_EQ(lineVertices, c.lineVertices);
    EXPECT_EQ(pointBatches, c.sparkles ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ScheduleShortModel,
    ::testing::Values(ShortModelCase{"MorphOfHeldFrames", 2000, 1, 10, false},
                      ShortModelCase{"ArcIntoMissingFrame", 20000, 0, 0, false},
                      // Cues 12, 16, 20 and 24 draw frame 10; cue 25's pair is missing.
                      ShortModelCase{"StripWithoutPingPong", 46001, 7, 70, false},
                      ShortModelCase{"SparklesWithoutTheirFrames", 127071, 0, 0, true},
                      ShortModelCase{"PlainDrawingOfMissingFrame", 190500, 0, 0, false},
                      ShortModelCase{"LastFrameHeld", 195000, 1, 20, false}),
    [](const ::testing::TestParamInfo<ShortModelCase> &param) {
        return std::string(param.param.name);
    });

// The held last frame lies where the schedule puts it: at (100, 100), each
// vertex moved by less than the jitter range to the right and downwards.
TEST(ScheduleOnModel, LastFrameAtItsOffset) {
    clearGlCalls();
    runCueSchedule(shortModel().get(), 195000);
    const std::vector<GlVertex> vertices = recordedVertices();
    ASSERT_EQ(vertices.size(), 20u);
    const float nominal[4][2] = {{300, 150}, {400, 150}, {300, 160}, {400, 260}};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const float *p = nominal[(i / 10) * 2 + i % 2];
        EXPECT_GE(vertices[i].x, p[0]) << "vertex " << i;
        EXPECT_LT(vertices[i].x, p[0] + 10.0f) << "vertex " << i;
        EXPECT_GE(vertices[i].y, p[1]) << "vertex " << i;
        EXPECT_LT(vertices[i].y, p[1] + 10.0f) << "vertex " << i;
    }
}

} // namespace
