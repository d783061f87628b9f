// The jittered plain drawing: batches, colours, vertices and random draws.
#include "gl_recorder.h"
#include "jitter_expectations.h"
#include "line_art_model.h"
#include "random_stream.h"
#include "test_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The static model is built on the first call and shared by the cases below, which name its frames
// by index. Frame 1 has no segments; frame 2 has negative, fractional and exponent coordinates.
// The case table repeats these coordinates by hand, so a change here needs the same change there.
const TestModel &sampleModel() {
    static const TestModel model{
        {{100, 100, 700, 100}, {700, 100, 400, 500}, {400, 500, 100, 100}},
        {},
        {{-20.5, 3.25, 1e3, -4e-1}},
    };
    return model;
}

// The segments moved by (x, y), where the drawing must place them before the
// jitter.
std::vector<LineSegment> shifted(const std::vector<LineSegment> &segments, float x, float y) {
    std::vector<LineSegment> moved;
    for (const LineSegment &s : segments) {
        // The sums are made in double, because the segment fields are doubles. They must round as
        // the drawing's own sums do, since the vertices are compared with no tolerance.
        moved.push_back({s.x1 + x, s.y1 + y, s.x2 + x, s.y2 + y});
    }
    return moved;
}

struct DrawCase {
    const char *name;
    int frame;
    float x, y;
    std::vector<LineSegment> segments;
};

class DrawFrameTest : public ::testing::TestWithParam<DrawCase> {
  protected:
    // The recorded calls outlive a test, so without this the count of calls would include those of
    // an earlier case.
    void SetUp() override { clearGlCalls(); }
};

TEST_P(DrawFrameTest, OneBatchColourBeforeEachSegmentAndJitteredVertices) {
    const DrawCase &c = GetParam();
    RandomStream random({0x330e, 0x5eed, 0x0042});
    // Copied before the drawing, so that it replays the very values the drawing is about to take.
    RandomStream expected = random;
    drawFrame(sampleModel().get(), c.frame, c.x, c.y);

    const std::vector<GlCall> &calls = glCalls();
    // Begin and End, and for each segment one colour and ten vertices, which are five copies of
    // two endpoints. The triangle gives 2 + 3 * 11 = 35 calls and the empty frame 2.
    ASSERT_EQ(calls.size(), 2 + c.segments.size() * 11);
    EXPECT_EQ(calls.front().kind, GlCallKind::Begin);
    EXPECT_EQ(calls.front().mode, static_cast<GLenum>(GL_LINES));
    EXPECT_EQ(calls.back().kind, GlCallKind::End);
    for (std::size_t i = 0; i < c.segments.size(); ++i) {
        // Call 0 is Begin, so the block of segment i starts at 1 + 11i: the triangle's third
        // colour is call 23, its vertices are 24 to 33 and End is 34.
        const GlCall &colour = calls[1 + i * 11];
        ASSERT_EQ(colour.kind, GlCallKind::Color) << "segment " << i;
        EXPECT_EQ(colour.r, 1.1f);
        EXPECT_EQ(colour.g, 0.9f);
        EXPECT_EQ(colour.b, 1.0f);
        EXPECT_EQ(colour.a, 0.1f);
    }

    expectVertices(jitteredVertices(expected, shifted(c.segments, c.x, c.y)), 0.0f);
    // Each of the ten vertices takes one value for x and one for y, so the triangle takes 60. A
    // value taken and thrown away would pass the vertex check but not this one.
    EXPECT_EQ(random.drawsTakenSince(), static_cast<long>(20 * c.segments.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DrawFrameTest,
    ::testing::Values(DrawCase{"triangle",
                               0,
                               0,
                               0,
                               {{100, 100, 700, 100}, {700, 100, 400, 500}, {400, 500, 100, 100}}},
                      DrawCase{"offset",
                               0,
                               100.5f,
                               -490,
                               {{100, 100, 700, 100}, {700, 100, 400, 500}, {400, 500, 100, 100}}},
                      DrawCase{
                          "fractional_and_negative", 2, -1400, -1000, {{-20.5, 3.25, 1e3, -4e-1}}},
                      DrawCase{"empty_frame", 1, 5, 5, {}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(DrawFrame, VerticesStayInsideTheJitterSquareRightOfAndBelowTheSegment) {
    // Values of the stream at 0 and just below 1 bound the copies: none lies
    // left of or above its nominal point, none 10 units or more away.
    const TestModel model{{{200, 150, 260, 400}}};
    for (const RandomStream::State seed :
         {RandomStream::State{1, 2, 3}, RandomStream::State{9, 9, 9}}) {
        RandomStream random(seed);
        clearGlCalls();
        drawFrame(model.get(), 0, 10, 20);
        const std::vector<GlVertex> got = recordedVertices();
        ASSERT_EQ(got.size(), 10u);
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Even vertices are starts and odd ones ends. The offset (10, 20) moves (200, 150) to
            // (210, 170) and (260, 400) to (270, 420).
            const float nx = i % 2 == 0 ? 210.0f : 270.0f;
            const float ny = i % 2 == 0 ? 170.0f : 420.0f;
            EXPECT_GE(got[i].x, nx);
            EXPECT_LT(got[i].x, nx + 10.0f);
            EXPECT_GE(got[i].y, ny);
            EXPECT_LT(got[i].y, ny + 10.0f);
        }
    }
}

TEST(DrawFrame, ZeroStreamValuesPutTheFirstCopyExactlyOnTheSegment) {
    // From the zero state (glibc's unseeded start) the first value is 11 / 2^48,
    // so the first copy's first vertex lands on the segment's endpoint.
    RandomStream random({0, 0, 0});
    const TestModel model{{{1.5, 2.5, 3.5, 4.5}}};
    clearGlCalls();
    drawFrame(model.get(), 0, 0, 0);
    const std::vector<GlVertex> got = recordedVertices();
    ASSERT_EQ(got.size(), 10u);
    // Ten times 11 / 2^48 is about 4e-13, far below the spacing of floats near 1.5, so the sum
    // rounds back to 1.5. Only x is checked, as the stream's next value, about 0.00099, is too
    // large to vanish that way.
    EXPECT_EQ(got[0].x, 1.5f);
}

TEST(DrawFrame, TwoCallsDrawDifferentCopies) {
    RandomStream random;
    const TestModel model{{{0, 0, 100, 100}}};
    clearGlCalls();
    drawFrame(model.get(), 0, 0, 0);
    const std::vector<GlVertex> first = recordedVertices();
    clearGlCalls();
    // The stream is not seeded again between the calls, so this one goes on where the first
    // stopped.
    drawFrame(model.get(), 0, 0, 0);
    const std::vector<GlVertex> second = recordedVertices();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first[0].x, second[0].x);
}

} // namespace
