// The linear morph: blends, clamps, segment pairing, batches and random draws.
#include "gl_recorder.h"
#include "line_art_model.h"
#include "morph_expectations.h"
#include "random_stream.h"
#include "test_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Coordinates are small binary fractions, so every blend below is exact.
const LineSegment S0{100, 200, 300, 400}, S1{10, 20, 30, 40}, S2{-50, 60, 70, -80},
    S3{1000, 1000, 1000, 1000}, S4{2000, 2000, 2000, 2000};
const LineSegment T0{500, 600, 700, 800}, T1{50, 60, 70, 80}, T2{14, 18, 22, 26};
const LineSegment U0{0, 0, 64, 64}, U1{128, 256, 512, 1024};
const LineSegment V0{4, 8, 12, 16}, V1{20, 24, 28, 32}, V2{36, 40, 44, 48}, V3{52, 56, 60, 64},
    V4{68, 72, 76, 80};
// Values that no float holds, for the double-precision blend.
const LineSegment P0{1234.5678, -987.654321, 8765.4321, 42.4242};
const LineSegment Q0{-3.3, 17.17, 0.1, 999.999};

const TestModel &morphModel() {
    static const TestModel model{
        {S0, S1, S2, S3, S4}, // 0: more segments than frame 1
        {T0, T1, T2},         // 1
        {U0, U1},             // 2: fewer segments than frame 3
        {V0, V1, V2, V3, V4}, // 3
        {P0},                 // 4
        {Q0},                 // 5
    };
    return model;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

struct MorphCase {
    const char *name;
    int source, target;
    float t, x, y;
    std::vector<LineSegment> nominal; // where each drawn segment lies before the jitter
};

// Keeps the case's name, not its bytes, in the test's listed name.
void PrintTo(const MorphCase &c, std::ostream *out) {
    *out << c.name;
}

class MorphFramesTest : public ::testing::TestWithParam<MorphCase> {
  protected:
    void SetUp() override { clearGlCalls(); }
};

TEST_P(MorphFramesTest, OneBatchOfJitteredBlendsOfThePairedSegments) {
    const MorphCase &c = GetParam();
    RandomStream random({0x1357, 0x9bdf, 0x2468});
    RandomStream expected = random;
    morphFrames(morphModel().get(), c.source, c.target, c.t, c.x, c.y);

    expectOneLineBatchOfVerticesOnly();
    EXPECT_EQ(countGlCalls(GlCallKind::Vertex), 10 * c.nominal.size());
    expectVertices(jitteredVertices(expected, c.nominal), 0.0f);
    EXPECT_EQ(random.drawsTakenSince(), static_cast<long>(20 * c.nominal.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Blends, MorphFramesTest,
    ::testing::Values(
        // Frame 0 has five segments, frame 1 three: 3 and 4 are never drawn.
        MorphCase{"at_0_the_source", 0, 1, 0.0f, 0, 0, {S0, S1, S2}},
        MorphCase{"at_1_the_target", 0, 1, 1.0f, 0, 0, {T0, T1, T2}},
        MorphCase{"a_quarter_of_the_way",
                  0,
                  1,
                  0.25f,
                  0,
                  0,
                  {{200, 300, 400, 500}, {20, 30, 40, 50}, {-34, 49.5, 58, -53.5}}},
        MorphCase{
            "halfway_moved_by_the_offset",
            0,
            1,
            0.5f,
            100.5f,
            -490,
            {{400.5, -90, 600.5, 110}, {130.5, -450, 150.5, -430}, {82.5, -451, 146.5, -517}}},
        MorphCase{"above_1_draws_as_1", 0, 1, 1.5f, 0, 0, {T0, T1, T2}},
        MorphCase{"below_0_draws_as_0", 0, 1, -0.5f, 0, 0, {S0, S1, S2}},
        MorphCase{"plus_infinity_draws_as_1", 0, 1, kInf, 0, 0, {T0, T1, T2}},
        MorphCase{"minus_infinity_draws_as_0", 0, 1, -kInf, 0, 0, {S0, S1, S2}},
        MorphCase{"not_a_number_draws_as_0", 0, 1, kNaN, 0, 0, {S0, S1, S2}},
        // Frame 2 has two segments, frame 3 five: 2, 3 and 4 start from U0.
        MorphCase{
            "missing_source_segments_start_from_segment_0", 2, 3, 0.0f, 0, 0, {U0, U1, U0, U0, U0}},
        MorphCase{"missing_source_segments_blend_from_segment_0",
                  2,
                  3,
                  0.5f,
                  0,
                  0,
                  {{2, 4, 38, 40},
                   {74, 140, 270, 528},
                   {18, 20, 54, 56},
                   {26, 28, 62, 64},
                   {34, 36, 70, 72}}},
        MorphCase{"source_equal_to_target_stays_in_place", 1, 1, 0.37f, 0, 0, {T0, T1, T2}},
        // The differences are taken in double precision and scaled by the
        // float fraction widened to double.
        MorphCase{"blend_in_double_precision",
                  5,
                  4,
                  0.3f,
                  -1400,
                  -1000,
                  {blendSegments(Q0, P0, static_cast<double>(0.3f), -1400, -1000)}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
