// The real picture: drawFrame on a known frame through the program's video
// mode and projection, on Mesa's GL, read back pixel by pixel. Every copy of a
// segment lies in the band that the 10-unit jitter square to the right of and
// below the segment sweeps, so pixels must light along every segment, inside
// that band, and nowhere else; in 640 x 480 the whole canvas is scaled down.
#include "gl_window.h"
#include "line_art_model.h"
#include "random_stream.h"
#include "test_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Segments across the canvas, the last ones near its right and bottom edges,
// which only a window that shows the whole canvas can show.
const std::vector<LineSegment> SEGMENTS = {
    {100, 100, 300, 100}, // horizontal
    {500, 200, 500, 400}, // vertical
    {600, 450, 750, 560}, // diagonal, down to the right
    {420, 300, 180, 520}, // diagonal, drawn right to left
    {770, 40, 785, 585},  // near the right edge
    {20, 585, 760, 588},  // near the bottom edge
};

// Window pixels are this far from where the arithmetic puts a line, at most:
// rasterisation rounds to pixel centres.
constexpr double PIXEL_TOLERANCE = 1.5;

struct Mode {
    const char *name;
    int width;
    int height;
};
void PrintTo(const Mode &mode, std::ostream *out) {
    *out << mode.name;
}

class PictureTest : public ::testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(openGlWindow(GetParam().width, GetParam().height));
    }
    void TearDown() override { closeGlWindow(); }
};

// The window rectangle that the jitter square at canvas point (x, y) covers:
// [x, x + 10] x [y, y + 10] scaled into the window, widened by the tolerance.
struct Box {
    double left, top, right, bottom;
};
Box jitterBox(double x, double y, const Mode &mode) {
    const double sx = mode.width / 800.0;
    const double sy = mode.height / 600.0;
    return {x * sx - PIXEL_TOLERANCE, y * sy - PIXEL_TOLERANCE, (x + 10.0) * sx + PIXEL_TOLERANCE,
            (y + 10.0) * sy + PIXEL_TOLERANCE};
}

// Points along the segment no more than half a canvas unit apart.
std::vector<std::pair<double, double>> pointsAlong(const LineSegment &s) {
    const double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    const int steps = static_cast<int>(std::ceil(length * 2.0));
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        points.emplace_back(s.x1 + (s.x2 - s.x1) * t, s.y1 + (s.y2 - s.y1) * t);
    }
    return points;
}

bool lit(const GlRgb &c) {
    return c.red != 0 || c.green != 0 || c.blue != 0;
}

TEST_P(PictureTest, SegmentsLightTheirJitterBandAndNothingElse) {
    const Mode mode = GetParam();
    const TestModel model{SEGMENTS};
    RandomStream random({0x330e, 0x1dea, 0x0007});
    drawFrame(model.get(), 0, 0.0f, 0.0f);
    const GlPixels picture = readGlPixels();
    ASSERT_EQ(picture.width, mode.width) << "the viewport covers the whole window";
    ASSERT_EQ(picture.height, mode.height);

    std::vector<bool> allowed(static_cast<std::size_t>(mode.width) * mode.height, false);
    for (const LineSegment &s : SEGMENTS) {
        int missing = 0;
        for (const auto &[x, y] : pointsAlong(s)) {
            const Box box = jitterBox(x, y, mode);
            bool found = false;
            for (int py = static_cast<int>(std::floor(box.top)); py <= box.bottom; ++py) {
                for (int px = static_cast<int>(std::floor(box.left)); px <= box.right; ++px) {
                    if (px >= 0 && py >= 0 && px < mode.width && py < mode.height) {
                        allowed[static_cast<std::size_t>(py) * mode.width + px] = true;
                        found = found || lit(pixelAt(picture, px, py));
                    }
                }
            }
            missing += found ? 0 : 1;
        }
        EXPECT_EQ(missing, 0) << "points of the segment (" << s.x1 << ", " << s.y1 << ") - ("
                              << s.x2 << ", " << s.y2 << ") with no lit pixel in their jitter box";
    }

    int stray = 0;
    std::string firstStray;
    for (int py = 0; py < mode.height; ++py) {
        for (int px = 0; px < mode.width; ++px) {
            const GlRgb c = pixelAt(picture, px, py);
            if (!lit(c)) {
                continue;
            }
            // The sketch colour (1.1, 0.9, 1.0) shows clamped to (1.0, 0.9, 1.0).
            EXPECT_GE(c.red, 240);
            EXPECT_NEAR(c.green, 0.9 * 255, 12);
            EXPECT_GE(c.blue, 240);
            if (!allowed[static_cast<std::size_t>(py) * mode.width + px]) {
                if (stray++ == 0) {
                    firstStray = std::to_string(px) + ", " + std::to_string(py);
                }
            }
        }
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_EQ(stray, 0) << "lit pixels outside every jitter band, the first at (" << firstStray
                        << ")";
}

INSTANTIATE_TEST_SUITE_P(VideoModes, PictureTest,
                         ::testing::Values(Mode{"Window800", 800, 600},
                                           Mode{"Window640", 640, 480}),
                         [](const ::testing::TestParamInfo<Mode> &param) {
                             return param.param.name;
                         });

} // namespace
