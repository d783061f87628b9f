// Draws the contact sheet's lines and labels.
#include "raster.h"

#include <algorithm>
#include <cmath>

// Keeps two layers of equal size, the visible pixels and a light value for each of them.
// Rectangles and labels change pixels at once, whereas lines only add light until the blend mixes
// it into the pixels and resets it. What is filled before the blend therefore lies under the
// lines, whatever the order of the calls.
Raster makeRaster(int width, int height, Rgb background) {
    Raster raster;
    raster.width = width;
    raster.height = height;
    raster.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), background);
    raster.light.assign(raster.pixels.size(), 0.0f);
    return raster;
}

namespace {

// Shares the amount by closeness, with weights that sum to 1: a point at (2.25, 3) gives 0.75 to
// pixel (2, 3) and 0.25 to pixel (3, 3).
void addPoint(Raster &raster, double x, double y, float amount) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const float ax = static_cast<float>(x - fx);
    const float ay = static_cast<float>(y - fy);
    const float weights[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
    for (int k = 0; k < 4; ++k) {
        const double px = fx + (k % 2);
        const double py = fy + (k / 2);
        // Tested while still floating point, because a negative value must not be converted to an
        // unsigned index.
        if (px < 0 || py < 0 || px >= raster.width || py >= raster.height) {
            continue;
        }
        const size_t at =
            static_cast<size_t>(py) * static_cast<size_t>(raster.width) + static_cast<size_t>(px);
        raster.light[at] += weights[k] * amount;
    }
}

// 3 x 5 glyphs, one row per entry, the high bit of the three the left pixel.
struct LabelGlyph {
    char c;
    uint8_t rows[5];
};

const LabelGlyph LABEL_GLYPHS[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'/', {1, 1, 2, 4, 4}}, {'-', {0, 0, 7, 0, 0}},
};

} // namespace

void addLine(Raster &raster, double x1, double y1, double x2, double y2, float strength) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 2.0)));
    // Half a pixel between samples: the amounts sum to about `strength` per pixel.
    const float amount = strength * static_cast<float>(length / steps);
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        // The ends count half because there is one more sample than steps: 5 * 0.5 + 2 * 0.25 = 3
        // for the 3-pixel line. Where two lines of a polyline join, the halves add up instead of
        // leaving a bright dot.
        addPoint(raster, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f,
                 i == 0 || i == steps ? amount * 0.5f : amount);
    }
}

void inkLight(Raster &raster, Rgb ink) {
    for (size_t i = 0; i < raster.pixels.size(); ++i) {
        // Crossing lines can add up to more than 1; the cap keeps the blend between the old colour
        // and the ink, so it fits a byte.
        const float a = std::min(1.0f, raster.light[i]);
        Rgb &p = raster.pixels[i];
        p.r = static_cast<uint8_t>(std::lround(p.r + (ink.r - p.r) * a));
        p.g = static_cast<uint8_t>(std::lround(p.g + (ink.g - p.g) * a));
        p.b = static_cast<uint8_t>(std::lround(p.b + (ink.b - p.b) * a));
        raster.light[i] = 0.0f;
    }
}

void fillRect(Raster &raster, int x, int y, int width, int height, Rgb colour) {
    // Clipping to the raster lets callers pass rectangles that stick out or lie wholly outside.
    for (int py = std::max(0, y); py < std::min(raster.height, y + height); ++py) {
        for (int px = std::max(0, x); px < std::min(raster.width, x + width); ++px) {
            raster.pixels[static_cast<size_t>(py) * static_cast<size_t>(raster.width) +
                          static_cast<size_t>(px)] = colour;
        }
    }
}

void drawLabel(Raster &raster, int x, int y, const std::string &text, int scale, Rgb colour) {
    int penX = x;
    for (const char c : text) {
        for (const LabelGlyph &glyph : LABEL_GLYPHS) {
            if (glyph.c != c) {
                continue;
            }
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // Column 0 tests the highest of three bits, so a row value of 6 fills the left
                    // and middle pixels.
                    if ((glyph.rows[row] >> (2 - col)) & 1) {
                        fillRect(raster, penX + col * scale, y + row * scale, scale, scale, colour);
                    }
                }
            }
        }
        // Three columns and one blank. A character without a glyph, such as a blank, still moves
        // the pen.
        penX += 4 * scale;
    }
}
