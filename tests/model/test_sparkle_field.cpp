// The sparkle field: the try count, the three draws of every try, the two
// wave tests with one r, the colour call, the batch and where points fall.
#include "gl_recorder.h"
#include "line_art_model.h"
#include "random_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
const float NOT_A_NUMBER = std::nanf("");

// The points `tries` tries must yield from the stream's next values.
std::vector<GlVertex> expectedPoints(RandomStream &expected, long tries, float x1, float y1,
                                     float x2, float y2) {
    std::vector<GlVertex> points;
    for (long i = 0; i < tries; ++i) {
        const float px = static_cast<float>(expected.next());
        const float qy = static_cast<float>(expected.next());
        const float r = static_cast<float>(expected.next());
        if (r < std::sin(px / 0.3) && r < std::sin(qy / 0.3)) {
            points.push_back({x1 + px * (x2 - x1), y1 + qy * (y2 - y1)});
        }
    }
    return points;
}

struct TryCase {
    const char *name;
    float x1, y1, x2, y2, density;
    long tries;
};

void PrintTo(const TryCase &c, std::ostream *out) {
    *out << c.name;
}

class SparkleTryTest : public ::testing::TestWithParam<TryCase> {};

TEST_P(SparkleTryTest, ColourOnceThenOneBatchOfThePointsItsTriesYield) {
    const TryCase &c = GetParam();
    RandomStream random({0x5151, 0xa0a0, 0x0707});
    RandomStream expected = random;
    clearGlCalls();
    sparkleField(c.x1, c.y1, c.x2, c.y2, c.density);

    EXPECT_EQ(random.drawsTakenSince(), 3 * c.tries);
    const std::vector<GlCall> &calls = glCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, GlCallKind::Color);
    EXPECT_EQ(calls[0].r, 1.0f);
    EXPECT_EQ(calls[0].g, 1.0f);
    EXPECT_EQ(calls[0].b, 1.0f);
    EXPECT_EQ(calls[0].a, 0.1f);
    EXPECT_EQ(calls[1].kind, GlCallKind::Begin);
    EXPECT_EQ(calls[1].mode, static_cast<GLenum>(GL_POINTS));
    EXPECT_EQ(calls.back().kind, GlCallKind::End);

    const std::vector<GlVertex> want = expectedPoints(expected, c.tries, c.x1, c.y1, c.x2, c.y2);
    const std::vector<GlVertex> got = recordedVertices();
    EXPECT_EQ(calls.size(), 3 + want.size()); // nothing but the points in the batch
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << "point " << i;
        EXPECT_EQ(got[i].y, want[i].y) << "point " << i;
    }
}

// Tries are ceil(|x2 - x1 * (y2 - y1)| * density) with the difference truncated
// to 32 bits, worked out by hand in each comment.
INSTANTIATE_TEST_SUITE_P(
    Counts, SparkleTryTest,
    ::testing::Values(
        // 5 - 0 * 1 = 5, times 1.
        TryCase{"whole_count", 0, 0, 5, 1, 1.0f, 5},
        // 10 * 0.05 = 0.5: one try.
        TryCase{"half_a_try", 0, 0, 10, 1, 0.05f, 1},
        // The schedule's size at the origin: 108 * 0.2 = 21.6.
        TryCase{"size_at_origin", 0, 0, 108, 62, 0.2f, 22},
        // 455 - 347 * 62 = -21059; 21059 * 0.2 = 4211.8.
        TryCase{"schedule_rectangle", 347, 53, 455, 115, 0.2f, 4212},
        // 347 - 455 * -62 = 28557; 28557 * 0.2 = 5711.4.
        TryCase{"reversed_corners", 455, 115, 347, 53, 0.2f, 5712},
        // 4.9 - 2 * 2 = 0.9 truncates to 0.
        TryCase{"truncated_to_zero", 2, 0, 4.9f, 2, 1000.0f, 0},
        // -2.5 + 0 truncates toward zero to -2: 2 * 1.5 = 3.
        TryCase{"truncated_toward_zero", 0, 0, -2.5f, 7, 1.5f, 3},
        // 4097 * 4097 = 16785409 rounds to 16785408 in single precision, and
        // 16785408 / 8192 = 2049 exactly, where double precision gives 2050.
        TryCase{"single_precision_count", 4097, 0, 0, 4097, 1.0f / 8192, 2049},
        TryCase{"density_zero", 347, 53, 455, 115, 0.0f, 0},
        TryCase{"density_negative", 347, 53, 455, 115, -0.2f, 0},
        // 0 - 65536 * 32768 = -2^31 still fits 32 bits; its magnitude 2^31
        // times 2^-20 gives 2048.
        TryCase{"lowest_32_bit_difference", 65536, 0, 0, 32768, 1.0f / 1048576, 2048},
        // Choices for counts that cannot be made: none of them makes a try.
        // 0 + 65536 * 32768 = 2^31 does not fit 32 bits.
        TryCase{"difference_above_32_bits", -65536, 0, 0, 32768, 1.0f / 1048576, 0},
        TryCase{"difference_below_32_bits", 1e6f, 0, 0, 1e6f, 1e-9f, 0},
        // 21059 * 1e30 is far beyond what a 32-bit try index can count.
        TryCase{"count_above_32_bits", 347, 53, 455, 115, 1e30f, 0},
        TryCase{"density_infinite", 347, 53, 455, 115, INF, 0},
        TryCase{"density_not_a_number", 347, 53, 455, 115, NOT_A_NUMBER, 0},
        TryCase{"corner_not_a_number", 347, NOT_A_NUMBER, 455, 115, 0.2f, 0},
        TryCase{"corner_infinite", 347, 53, INF, 115, 0.2f, 0},
        // 0 * infinity is not a number.
        TryCase{"height_infinite_at_x_zero", 0, 53, 455, INF, 0.2f, 0}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

struct StripCase {
    const char *name;
    float x1, y1, x2, y2, density;
};

void PrintTo(const StripCase &c, std::ostream *out) {
    *out << c.name;
}

class SparkleStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(SparkleStripTest, PointsStayBetweenTheCornersAndNeverReachTheFarStrips) {
    // The wave sin(u / 0.3) is positive only for u below 0.3 * pi, so no point
    // lies beyond that fraction of the way from (x1, y1) toward (x2, y2).
    const StripCase &c = GetParam();
    RandomStream random({0x00ff, 0x0f0f, 0x3333});
    clearGlCalls();
    sparkleField(c.x1, c.y1, c.x2, c.y2, c.density);
    const std::vector<GlVertex> got = recordedVertices();
    ASSERT_GT(got.size(), 10000u);

    const double reach = 0.3 * std::acos(-1.0);
    const double stripX = c.x1 + reach * (c.x2 - c.x1);
    const double stripY = c.y1 + reach * (c.y2 - c.y1);
    const double towardX = c.x2 > c.x1 ? 1.0 : -1.0;
    const double towardY = c.y2 > c.y1 ? 1.0 : -1.0;
    double farthestX = 0;
    double farthestY = 0;
    for (const GlVertex &v : got) {
        // Distances from the first corner, measured toward the second.
        const double dx = (v.x - c.x1) * towardX;
        const double dy = (v.y - c.y1) * towardY;
        ASSERT_GE(dx, 0.0) << v.x;
        ASSERT_GE(dy, 0.0) << v.y;
        ASSERT_LT(dx, (stripX - c.x1) * towardX) << v.x;
        ASSERT_LT(dy, (stripY - c.y1) * towardY) << v.y;
        farthestX = std::max(farthestX, dx);
        farthestY = std::max(farthestY, dy);
    }
    // The bounds are tight: points come close to the strips.
    EXPECT_GT(farthestX, 0.9 * std::fabs(c.x2 - c.x1));
    EXPECT_GT(farthestY, 0.9 * std::fabs(c.y2 - c.y1));
}

INSTANTIATE_TEST_SUITE_P(Rectangles, SparkleStripTest,
                         ::testing::Values(StripCase{"schedule_rectangle", 347, 53, 455, 115,
                                                     10.0f},
                                           StripCase{"reversed_corners", 455, 115, 347, 53, 10.0f},
                                           StripCase{"reversed_x_only", 800, 0, 0, 600, 0.1f}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(SparkleField, DrawsAreSingleValuesInTheWaveTests) {
    // Stream states, found by search, whose one try lands within a float's
    // rounding of the wave: taken as single values the try keeps or drops its
    // point the other way from the same draws taken as doubles.
    for (const RandomStream::State seed : {RandomStream::State{0xd74c, 0x41c9, 0x729b},
                                           RandomStream::State{0x7033, 0x2aed, 0xb038}}) {
        RandomStream random(seed);
        RandomStream expected = random;
        const double pd = expected.next();
        const double qd = expected.next();
        const double rd = expected.next();
        const float px = static_cast<float>(pd);
        const float qy = static_cast<float>(qd);
        const float r = static_cast<float>(rd);
        const bool asSingle = r < std::sin(px / 0.3) && r < std::sin(qy / 0.3);
        const bool asDouble = rd < std::sin(pd / 0.3) && rd < std::sin(qd / 0.3);
        ASSERT_NE(asSingle, asDouble) << "the state is no longer an edge case";

        clearGlCalls();
        sparkleField(0, 0, 1, 1, 1.0f); // 1 - 0 * 1 = 1 try
        const std::vector<GlVertex> got = recordedVertices();
        ASSERT_EQ(got.size(), asSingle ? 1u : 0u);
        if (asSingle) {
            EXPECT_EQ(got[0].x, px);
            EXPECT_EQ(got[0].y, qy);
        }
        EXPECT_EQ(random.drawsTakenSince(), 3);
    }
}

// A stream state whose one try has `r` within a float's rounding of one of
// the two wave sines, and which sine that is (0: x, 1: y).
struct WaveEdge {
    RandomStream::State seed;
    int axis;
};

TEST(SparkleField, WaveDivisionsAndSinesAreInDoublePrecision) {
    // Found by search: in each, dividing or taking the sine in single
    // precision (or both) on the named axis flips the try's outcome, in
    // both directions for each axis.
    for (const WaveEdge edge :
         {WaveEdge{{0x4f3b, 0x69b3, 0x9a70}, 0}, WaveEdge{{0xe2e6, 0x54a1, 0x4bb6}, 0},
          WaveEdge{{0x3f27, 0x0b48, 0x35f5}, 1}, WaveEdge{{0x40a9, 0x785c, 0xe03a}, 1}}) {
        RandomStream random(edge.seed);
        RandomStream expected = random;
        const float px = static_cast<float>(expected.next());
        const float qy = static_cast<float>(expected.next());
        const float r = static_cast<float>(expected.next());
        const double waveX = std::sin(px / 0.3);
        const double waveY = std::sin(qy / 0.3);
        const bool inDouble = r < waveX && r < waveY;
        const float u = edge.axis == 0 ? px : qy;
        for (const double single : {static_cast<double>(std::sin(u / 0.3f)),
                                    static_cast<double>(std::sin(static_cast<float>(u / 0.3))),
                                    std::sin(static_cast<double>(u / 0.3f))}) {
            const bool inSingle =
                edge.axis == 0 ? r < single && r < waveY : r < waveX && r < single;
            ASSERT_NE(inSingle, inDouble) << "the state is no longer an edge case";
        }

        clearGlCalls();
        sparkleField(0, 0, 1, 1, 1.0f); // 1 - 0 * 1 = 1 try
        const std::vector<GlVertex> got = recordedVertices();
        ASSERT_EQ(got.size(), inDouble ? 1u : 0u) << "axis " << edge.axis;
        if (inDouble) {
            EXPECT_EQ(got[0].x, px);
            EXPECT_EQ(got[0].y, qy);
        }
        EXPECT_EQ(random.drawsTakenSince(), 3);
    }
}

} // namespace
