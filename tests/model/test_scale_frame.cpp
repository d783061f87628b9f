// The scale effect: the bounding box and its start values, the pivot, the
// placement, the jitter added after scaling, batches and random draws.
#include "gl_recorder.h"
#include "jitter_expectations.h"
#include "line_art_model.h"
#include "random_stream.h"
#include "test_model.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Where a segment's two endpoints must be placed before the jitter.
using Placed = LineSegment;

// Checks one call's batch, colour and vertices against the stream's next
// values: every vertex is its placed endpoint plus drand48() * 10 on x, then y.
void expectJitteredBatch(RandomStream &expected, const std::vector<Placed> &placed) {
    const std::vector<GlCall> &calls = glCalls();
    ASSERT_EQ(calls.size(), 2 + placed.size() * 10);
    EXPECT_EQ(calls.front().kind, GlCallKind::Begin);
    EXPECT_EQ(calls.front().mode, static_cast<GLenum>(GL_LINES));
    EXPECT_EQ(calls.back().kind, GlCallKind::End);
    EXPECT_EQ(countGlCalls(GlCallKind::Color), 0u);

    std::vector<GlVertex> want;
    for (const Placed &p : placed) {
        appendJitteredCopies(expected, p, want);
    }
    expectVertices(want, 0.0f);
}

// The frame (40, 20)-(200, 20), (200, 20)-(120, 180): box 40..200 by 20..180,
// pivot (80, 80), placed at (400, 300).
struct FactorCase {
    const char *name;
    float scale;
    std::vector<Placed> placed;
};

void PrintTo(const FactorCase &c, std::ostream *out) {
    *out << c.name;
}

class ScaleFactorTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(ScaleFactorTest, PlacesTheFrameAboutItsPivotAndJittersAfterScaling) {
    const FactorCase &c = GetParam();
    const TestModel model{{{40, 20, 200, 20}, {200, 20, 120, 180}}};
    RandomStream random({0x1001, 0x2002, 0x3003});
    RandomStream expected = random;
    clearGlCalls();
    scaleFrame(model.get(), 0, 400, 300, c.scale);
    expectJitteredBatch(expected, c.placed);
    EXPECT_EQ(random.drawsTakenSince(), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, ScaleFactorTest,
    ::testing::Values(FactorCase{"enlarged", 1.5f, {{340, 210, 580, 210}, {580, 210, 460, 450}}},
                      FactorCase{"same_size", 1.0f, {{360, 240, 520, 240}, {520, 240, 440, 400}}},
                      FactorCase{"half_turn", -1.0f, {{440, 360, 280, 360}, {280, 360, 360, 200}}},
                      FactorCase{"collapsed", 0.0f, {{400, 300, 400, 300}, {400, 300, 400, 300}}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// A one-segment frame whose pivot shows the box's start values (or their
// absence), drawn at scale 1 so that each endpoint lands at (x, y) + p - pivot.
struct BoxCase {
    const char *name;
    LineSegment segment;
    float px, py;
    float x = 400.0f;
};

void PrintTo(const BoxCase &c, std::ostream *out) {
    *out << c.name;
}

class ScaleBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ScaleBoxTest, PivotIsHalfTheBoxFromItsStartValues) {
    const BoxCase &c = GetParam();
    const TestModel model{{c.segment}};
    const float x = c.x;
    const float y = 300.0f;
    RandomStream random({0x0bad, 0xcafe, 0x0001});
    RandomStream expected = random;
    clearGlCalls();
    scaleFrame(model.get(), 0, x, y, 1.0f);
    const LineSegment &s = c.segment;
    expectJitteredBatch(
        expected, {{x + (s.x1 - c.px), y + (s.y1 - c.py), x + (s.x2 - c.px), y + (s.y2 - c.py)}});
    EXPECT_EQ(random.drawsTakenSince(), 20);
}

INSTANTIATE_TEST_SUITE_P(
    StartValues, ScaleBoxTest,
    ::testing::Values(
        // min x stays 1024: (1200 - 1024) / 2, not half the width 50.
        BoxCase{"right_of_1024", {1100, 100, 1200, 300}, 88, 100},
        // min y stays 768: (900 - 768) / 2, not half the height 50.
        BoxCase{"below_768", {100, 800, 300, 900}, 100, 66},
        // max x and max y stay 0.
        BoxCase{"left_of_and_above_0", {-300, -200, -100, -50}, 150, 100},
        // The second endpoint raises the maximum the first one set: the
        // tests are independent, not a chain of else branches.
        BoxCase{"both_endpoints_raise_the_maximum", {10, 20, 50, 60}, 20, 20},
        BoxCase{"both_endpoints_lower_the_minimum", {500, 600, 300, 400}, 100, 100},
        // The box holds floats: 16777217 is stored as 16777216, so the pivot
        // is 8388608, not 8388608.5; placed at x = 8388608, endpoint 1 lands
        // on 0 exactly, where the half unit would show.
        BoxCase{"box_in_single_precision",
                {0, 0, 16777217, 0},
                (static_cast<float>(16777217.0) - 0.0f) * 0.5f,
                0,
                8388608.0f}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
