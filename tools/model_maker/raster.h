// raster.h - a small RGB picture for the contact sheet: anti-aliased lines
// laid on an intensity layer, and labels in a 3 x 5 pixel digit font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row, top first
    std::vector<float> light; // line intensity per pixel, 1 = full
};

Raster makeRaster(int width, int height, Rgb background);

// Adds a line of the given strength (1 = full) to the intensity layer, each
// point spread over its four nearest pixels; parts outside are dropped.
void addLine(Raster &raster, double x1, double y1, double x2, double y2, float strength);

// Blends the intensity layer into the pixels in `ink` and clears the layer.
void inkLight(Raster &raster, Rgb ink);

void fillRect(Raster &raster, int x, int y, int width, int height, Rgb colour);

// Writes `text` (digits, '/', '-' and blanks) with its top-left corner at
// (x, y), each font pixel drawn as a `scale` x `scale` block.
void drawLabel(Raster &raster, int x, int y, const std::string &text, int scale, Rgb colour);
