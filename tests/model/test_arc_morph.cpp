// The arc morph: endpoints on half circles, clamps, segment pairing, batches
// and random draws.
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

// Frames 0 and 1: segment 0 crosses over, (500, 300)-(200, 400)
// turning into (300, 100)-(400, 200); segment 1 has an endpoint that runs
// straight down from (300, 100) to (300, 500) and one that stays at (50, 50);
// segment 2 an endpoint that runs straight up from (300, 500) to (300, 100).
const LineSegment A0{500, 300, 200, 400}, A1{300, 100, 50, 50}, A2{300, 500, 120, 80};
const LineSegment B0{300, 100, 400, 200}, B1{300, 500, 50, 50}, B2{300, 100, 120, 80};
// Frames 3, 4 and 5 for the pairing: every start lies right of its end, so
// at t = 0 every endpoint sits on its start.
const LineSegment C0{700, 500, 650, 450}, C1{690, 480, 660, 470};
const LineSegment D0{100, 100, 200, 200}, D1{300, 50, 400, 80}, D2{650, 500, 640, 450},
    D3{600, 300, 500, 200};
const LineSegment E0{50, 60, 40, 30};
// Frames 6 and 7: an endpoint straight below its start whose x difference is
// a negative zero, and one that stays at the origin.
const LineSegment F0{-0.0, 100, 0, 0}, G0{0.0, 500, 0, 0};
// Frames 2 and 8: both endpoints leave (100, 50), one for (438, 473) and one
// for (650, 473), where an angle whose base was rounded to single precision
// before the sweep is added lands a few hundred-thousandths off.
const LineSegment H0{100, 50, 100, 50}, K0{438, 473, 650, 473};
// Frames 9 and 10: endpoints that trade places, whose half-differences a
// float does not hold, so that the centre worked out from the end (E + h)
// stands a float step or more away from the one worked out from the start.
const LineSegment L0{15.1, 131.3, 693.2, 461.6}, N0{693.2, 461.6, 15.1, 131.3};

const TestModel &arcModel() {
    static const TestModel model{
        {A0, A1, A2},     // 0
        {B0, B1, B2},     // 1
        {H0},             // 2
        {C0, C1},         // 3
        {D0, D1, D2, D3}, // 4
        {E0},             // 5
        {F0},             // 6
        {G0},             // 7
        {K0},             // 8
        {L0},             // 9
        {N0},             // 10
    };
    return model;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

struct Point {
    double x, y;
};

// Frame 0 turning into frame 1 at one fraction: the crossing segment's two
// points and the point of the endpoint that runs straight down, given; the
// endpoint that runs up worked out here on its circle about (300, 300) of radius 200: it leaves at
// a quarter turn (straight below the centre) and sweeps 3.14 rad clockwise.
std::vector<LineSegment> crossingFrames(Point first, Point second, Point down, double fraction,
                                        double x = 0, double y = 0) {
    const double angle = fraction * 3.14 + M_PI / 2;
    const Point up{300 + 200 * std::cos(angle), 300 + 200 * std::sin(angle)};
    return {{first.x + x, first.y + y, second.x + x, second.y + y},
            {down.x + x, down.y + y, 50 + x, 50 + y},
            {up.x + x, up.y + y, 120 + x, 80 + y}};
}

// The crossing segment's points at five fractions, rounded to hundredths.
std::vector<LineSegment> atZero(double x = 0, double y = 0) {
    return crossingFrames({500.00, 300.00}, {200.16, 400.16}, {300, 100}, 0, x, y);
}
std::vector<LineSegment> atQuarter(double x = 0, double y = 0) {
    return crossingFrames({400.06, 341.42}, {300.17, 441.42}, {441.37, 158.52}, 0.25, x, y);
}
std::vector<LineSegment> atHalf(double x = 0, double y = 0) {
    return crossingFrames({300.08, 300.08}, {400.08, 399.92}, {500.00, 299.84}, 0.5, x, y);
}
std::vector<LineSegment> atThreeQuarters(double x = 0, double y = 0) {
    return crossingFrames({258.58, 200.17}, {441.42, 299.94}, {441.59, 441.25}, 0.75, x, y);
}
std::vector<LineSegment> atOne(double x = 0, double y = 0) {
    return crossingFrames({299.84, 100.16}, {400.00, 200.00}, {300.32, 500.00}, 1, x, y);
}

// One endpoint's point at fraction t, in the precision the arc is drawn in:
// the half-vector, phase, radius, centre and point in single precision, the
// base angle from atan in double, and their sum with the sweep rounded once.
Point arcPoint(double startX, double startY, double endX, double endY, float t) {
    const float hx = static_cast<float>((startX - endX) * 0.5);
    const float hy = static_cast<float>((startY - endY) * 0.5);
    const float phase = hx >= 0.0f ? t : 1.0f - t;
    const float radius = static_cast<float>(std::sqrt(static_cast<double>(hx * hx + hy * hy)));
    const double base = std::atan(static_cast<double>(hy / hx));
    const float angle = static_cast<float>(phase * 3.14 + base);
    const float mx = static_cast<float>(startX - hx);
    const float my = static_cast<float>(startY - hy);
    return {static_cast<float>(mx + radius * std::cos(static_cast<double>(angle))),
            static_cast<float>(my + radius * std::sin(static_cast<double>(angle)))};
}

// Segment `from` turning into segment `to` at t, exactly as drawn.
std::vector<LineSegment> exactlyAsDrawn(const LineSegment &from, const LineSegment &to, float t) {
    const Point first = arcPoint(from.x1, from.y1, to.x1, to.y1, t);
    const Point second = arcPoint(from.x2, from.y2, to.x2, to.y2, t);
    return {{first.x, first.y, second.x, second.y}};
}

// Hundredths, plus what a float holds of a coordinate near 500.
const float kRounded = 0.0051f;
// How far an endpoint at t = 0 may stand from its start (float rounding).
const float kNear = 1e-3f;

struct ArcCase {
    const char *name;
    int source, target;
    float t, x, y;
    std::vector<LineSegment> nominal; // each drawn segment before the jitter
    float tolerance;                  // 0: the vertices must be exact
};

void PrintTo(const ArcCase &c, std::ostream *out) {
    *out << c.name;
}

class ArcMorphTest : public ::testing::TestWithParam<ArcCase> {
  protected:
    void SetUp() override { clearGlCalls(); }
};

TEST_P(ArcMorphTest, OneBatchOfJitteredArcPointsOfThePairedSegments) {
    const ArcCase &c = GetParam();
    RandomStream random({0x2468, 0xace0, 0x1357});
    RandomStream expected = random;
    arcMorph(arcModel().get(), c.source, c.target, c.t, c.x, c.y);

    expectOneLineBatchOfVerticesOnly();
    expectVertices(jitteredVertices(expected, c.nominal), c.tolerance);
    EXPECT_EQ(random.drawsTakenSince(), static_cast<long>(20 * c.nominal.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcMorphTest,
    ::testing::Values(
        ArcCase{"crossing_frames_at_0", 0, 1, 0.0f, 0, 0, atZero(), kRounded},
        ArcCase{"crossing_frames_at_a_quarter", 0, 1, 0.25f, 0, 0, atQuarter(), kRounded},
        ArcCase{"crossing_frames_halfway", 0, 1, 0.5f, 0, 0, atHalf(), kRounded},
        ArcCase{"crossing_frames_at_three_quarters", 0, 1, 0.75f, 0, 0, atThreeQuarters(),
                kRounded},
        ArcCase{"crossing_frames_at_1", 0, 1, 1.0f, 0, 0, atOne(), kRounded},
        ArcCase{"crossing_frames_moved_by_the_offset", 0, 1, 0.5f, 10.5f, -20, atHalf(10.5, -20),
                kRounded},
        ArcCase{"below_0_draws_as_0", 0, 1, -0.5f, 0, 0, atZero(), kRounded},
        ArcCase{"above_1_draws_as_1", 0, 1, 1.5f, 0, 0, atOne(), kRounded},
        ArcCase{"minus_infinity_draws_as_0", 0, 1, -kInf, 0, 0, atZero(), kRounded},
        ArcCase{"plus_infinity_draws_as_1", 0, 1, kInf, 0, 0, atOne(), kRounded},
        ArcCase{"not_a_number_draws_as_0", 0, 1, kNaN, 0, 0, atZero(), kRounded},
        // The sign of a zero x difference does not turn the arc to the left.
        ArcCase{"vertical_with_a_negative_zero_goes_down_the_right",
                6,
                7,
                0.5f,
                0,
                0,
                {{200.00, 299.84, 0, 0}},
                kRounded},
        // Frame 3 has two segments, frame 4 four: D2 and D3 grow out of C0.
        ArcCase{"missing_source_segments_grow_from_segment_0",
                3,
                4,
                0.0f,
                0,
                0,
                {C0, C1, C0, C0},
                kNear},
        // Frame 4 has four segments, frame 5 one: D1 to D3 are not drawn.
        ArcCase{"extra_source_segments_are_not_drawn", 4, 5, 0.0f, 0, 0, {D0}, kNear},
        // Starts and ends that coincide stay where they are, exactly.
        ArcCase{"source_equal_to_target_stays_in_place", 1, 1, 0.3f, 0, 0, {B0, B1, B2}, 0.0f},
        ArcCase{
            "in_place_moved_by_the_offset",
            1,
            1,
            0.75f,
            -1400,
            -1000,
            {{-1100, -900, -1000, -800}, {-1100, -500, -1350, -950}, {-1100, -900, -1280, -920}},
            0.0f},
        // Vertex for vertex: only the angle's sum is rounded, not the base.
        ArcCase{"halfway_from_the_corner_exactly", 2, 8, 0.5f, 0, 0, exactlyAsDrawn(H0, K0, 0.5f),
                0.0f},
        ArcCase{"a_quarter_of_the_way_from_the_corner_exactly", 2, 8, 0.25f, 0, 0,
                exactlyAsDrawn(H0, K0, 0.25f), 0.0f},
        // The centre is the start less the half-vector.
        ArcCase{"halfway_about_a_centre_taken_from_the_start_exactly", 9, 10, 0.5f, 0, 0,
                exactlyAsDrawn(L0, N0, 0.5f), 0.0f}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
