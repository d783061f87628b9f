// gl_window.h - a test harness that opens the program's own OpenGL video mode
// and canvas projection in a window of the X server that DISPLAY names, so a
// test can draw with the real GL and read the picture back.
//
//   if (!openGlWindow(640, 480)) ...      // message on stderr on failure
//   drawFrame(model, 0, 0.0f, 0.0f);
//   GlPixels picture = readGlPixels();
//   closeGlWindow();
#pragma once

#include <cstdint>
#include <vector>

// The window's colour buffer, one RGB triple per pixel, the top row first.
struct GlPixels {
    int width;
    int height;
    std::vector<uint8_t> rgb;
};

// Starts SDL and sets the windowed OpenGL video mode of `width` x `height`
// with the program's flags, title and projection, then clears the colour
// buffer. Returns false when SDL or the mode cannot be set up.
bool openGlWindow(int width, int height);

// Waits for GL to finish drawing and reads the whole colour buffer that is
// being drawn (the back buffer, before any swap).
GlPixels readGlPixels();

// The colour of pixel (x, y), counted from the top left; black outside.
struct GlRgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};
GlRgb pixelAt(const GlPixels &pixels, int x, int y);

// Closes the window and shuts SDL down.
void closeGlWindow();
