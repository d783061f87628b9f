// The scatter effect: the clamp, the four target draws before each segment's
// jitter, the pull toward the targets, batches and random draws.
#include "gl_recorder.h"
#include "jitter_expectations.h"
#include "line_art_model.h"
#include "random_stream.h"
#include "test_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

// Frame 0 holds two segments sharing an endpoint; frames 1 and 2 hold each
// of them alone, for comparison with the plain drawing.
const TestModel &sampleModel() {
    // A function-local static is built on the first call and then shared, so the reference stays
    // valid for every test in the program.
    static const TestModel model{
        {{100, 100, 700, 100}, {700, 100, 400, 550.25}},
        {{100, 100, 700, 100}},
        {{700, 100, 400, 550.25}},
    };
    return model;
}

struct FractionCase {
    const char *name;
    float t;
    double pulled; // the fraction the clamp leaves
};

// GoogleTest finds this overload through the argument's type and prints the case by name instead
// of dumping its bytes.
void PrintTo(const FractionCase &c, std::ostream *out) {
    *out << c.name;
}

class ScatterFractionTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(ScatterFractionTest, PullsEachEndpointTowardItsTargetThenJitters) {
    const FractionCase &c = GetParam();
    const float x = 100.0f;
    const float y = -20.5f;
    RandomStream random({0x4242, 0x1717, 0x0c0c});
    // The copy is taken before scatterFrame draws, so expected replays the same values from the
    // same start.
    RandomStream expected = random;
    clearGlCalls();
    scatterFrame(sampleModel().get(), 0, x, y, c.t);

    const std::vector<GlCall> &calls = glCalls();
    // Begin and End plus ten vertices for each of the two segments make 22. Stopping here on a
    // mismatch also keeps front() and back() off an empty list.
    ASSERT_EQ(calls.size(), 2u + 2 * 10);
    EXPECT_EQ(calls.front().kind, GlCallKind::Begin);
    EXPECT_EQ(calls.front().mode, static_cast<GLenum>(GL_LINES));
    EXPECT_EQ(calls.back().kind, GlCallKind::End);
    EXPECT_EQ(countGlCalls(GlCallKind::Color), 0u);

    const double t = c.pulled;
    std::vector<GlVertex> want;
    for (const LineSegment &s :
         {LineSegment{100, 100, 700, 100}, LineSegment{700, 100, 400, 550.25}}) {
        // One draw per statement fixes the order x1, y1, x2, y2; inside a single expression the
        // order of the calls could vary.
        const double u1 = expected.next();
        const double u2 = expected.next();
        const double u3 = expected.next();
        const double u4 = expected.next();
        // Targets span 800 by 600, and the offset is added after the pull, so t does not scale it.
        // With t = 0.25, s.x1 = 100 and u1 = 0.5, x1 is 100 + 0.25 * (400 - 100) + 100 = 275.
        const double x1 = s.x1 + t * (800.0 * u1 - s.x1) + x;
        const double y1 = s.y1 + t * (600.0 * u2 - s.y1) + y;
        const double x2 = s.x2 + t * (800.0 * u3 - s.x2) + x;
        const double y2 = s.y2 + t * (600.0 * u4 - s.y2) + y;
        // The jitter has to be drawn inside the loop: its 20 values lie between this segment's
        // targets and the next segment's.
        appendJitteredCopies(expected, {x1, y1, x2, y2}, want);
    }
    expectVertices(want, 0.0f);
    // Each segment takes 4 target draws and 20 for jitter, twice over. The count is the same at
    // fraction 0, where the targets have no effect but are still drawn.
    EXPECT_EQ(random.drawsTakenSince(), 48);
}

INSTANTIATE_TEST_SUITE_P(Fractions, ScatterFractionTest,
                         ::testing::Values(FractionCase{"in_place", 0.0f, 0.0},
                                           FractionCase{"halfway", 0.5f, 0.5},
                                           FractionCase{"a_quarter", 0.25f, 0.25},
                                           FractionCase{"on_target", 1.0f, 1.0},
                                           FractionCase{"above_one", 131.8f, 1.0},
                                           FractionCase{"plus_infinity", INF, 1.0},
                                           FractionCase{"below_zero", -0.5f, 0.0},
                                           FractionCase{"minus_infinity", -INF, 0.0},
                                           // Not a number: drawn as 0, the frame in place.
                                           FractionCase{"not_a_number", std::nanf(""), 0.0}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(ScatterFrame, AtZeroDrawsThePlainDrawingsVerticesFromTheSameJitterValues) {
    // Segment i's jitter follows 24 * i + 4 draws of the call; the plain
    // drawing of that segment alone, started there, must give its vertices.
    const RandomStream::State seed = {0x7777, 0x0101, 0xfeed};
    RandomStream random(seed);
    clearGlCalls();
    scatterFrame(sampleModel().get(), 0, 30.5f, 490.0f, 0.0f);
    // Kept as a copy, because the loop below clears the recording before each plain drawing.
    const std::vector<GlVertex> scattered = recordedVertices();
    ASSERT_EQ(scattered.size(), 20u);

    for (int segment = 0; segment < 2; ++segment) {
        RandomStream skip(seed);
        // Segment 0 skips its own 4 target draws; segment 1 skips 24 + 4 = 28.
        for (int n = 0; n < 24 * segment + 4; ++n) {
            skip.next();
        }
        RandomStream plain(skip.state());
        clearGlCalls();
        // Frame 1 + segment holds just that segment, and the offset matches the scattered call's.
        drawFrame(sampleModel().get(), 1 + segment, 30.5f, 490.0f);
        const std::vector<GlVertex> drawn = recordedVertices();
        ASSERT_EQ(drawn.size(), 10u);
        for (std::size_t v = 0; v < drawn.size(); ++v) {
            // Segment 1's vertex 3 is scattered[13]. Exact equality holds because a pull of 0 adds
            // nothing to the endpoint.
            EXPECT_EQ(scattered[10 * segment + v].x, drawn[v].x) << "segment " << segment;
            EXPECT_EQ(scattered[10 * segment + v].y, drawn[v].y) << "segment " << segment;
        }
    }
}

} // namespace
