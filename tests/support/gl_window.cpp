// Opening the program's video mode for a test, and reading its picture back.
#include "gl_window.h"

#include "video_setup.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cstddef>

bool openGlWindow(int width, int height) {
    if (!startSdl()) {
        return false;
    }
    if (!openVideoMode(width, height, VIDEO_FLAGS_WINDOW)) {
        // Undoes startSdl, so a caller has nothing to close after a failed open.
        SDL_Quit();
        return false;
    }
    setUpCanvasProjection();
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

GlPixels readGlPixels() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport holds x, y, width and height in that order, so the picture's size is elements 2
    // and 3.
    GlPixels pixels{viewport[2], viewport[3], {}};
    pixels.rgb.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 3);
    glFinish();
    // The default alignment of 4 would pad rows: a width of 5 needs 15 bytes but would take 16,
    // and the buffer has no room for that.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(pixels.rgb.size());
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; the canvas counts them from the top.
    const std::size_t row = static_cast<std::size_t>(pixels.width) * 3;
    for (int y = 0; y < pixels.height; ++y) {
        // With a height of 480, row 0 comes from GL row 479 and row 479 from GL row 0.
        const std::size_t from = static_cast<std::size_t>(pixels.height - 1 - y) * row;
        std::copy(bottomUp.begin() + static_cast<std::ptrdiff_t>(from),
                  bottomUp.begin() + static_cast<std::ptrdiff_t>(from + row),
                  pixels.rgb.begin() +
                      static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    }
    return pixels;
}

GlRgb pixelAt(const GlPixels &pixels, int x, int y) {
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) {
        return {0, 0, 0};
    }
    // In a picture 640 wide, pixel (2, 1) starts at byte (640 + 2) * 3 = 1926.
    const std::size_t at = (static_cast<std::size_t>(y) * pixels.width + x) * 3;
    return {pixels.rgb[at], pixels.rgb[at + 1], pixels.rgb[at + 2]};
}

void closeGlWindow() {
    SDL_Quit();
}
