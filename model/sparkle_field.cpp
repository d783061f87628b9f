// The sparkle field: random single points over a rectangle, crowding toward a
// spot near the first corner and never reaching a strip along the far sides.
#include "line_art_model.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The lowest float that does not fit a 32-bit signed integer; -2^31 does.
constexpr float INT32_LIMIT = 2147483648.0f;

// The number of tries, as a float compared with the try index: |n| * density
// with n = x2 - x1 * (y2 - y1) truncated toward zero to 32 bits. A value of n
// that is not a number or does not fit 32 bits, and a count that the try
// index could not reach without overflowing (2^31 or more, infinity
// included), give 0: no tries rather than undefined conversions or a loop
// that never ends.
float tryCount(float x1, float y1, float x2, float y2, float density) {
    const float h = y2 - y1;
    const float product = x1 * h;
    const float difference = x2 - product;
    if (!(difference >= -INT32_LIMIT && difference < INT32_LIMIT)) {
        return 0.0f;
    }
    const int32_t n = static_cast<int32_t>(difference);
    // Taken in 64 bits: the magnitude of -2^31 does not fit 32.
    const int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : static_cast<int64_t>(n);
    const float count = static_cast<float>(magnitude) * density;
    if (!(count < INT32_LIMIT)) {
        return 0.0f;
    }
    return count;
}

} // namespace

void sparkleField(float x1, float y1, float x2, float y2, float density) {
    const float count = tryCount(x1, y1, x2, y2, density);
    glColor4f(SPARKLE_COLOR.red, SPARKLE_COLOR.green, SPARKLE_COLOR.blue, SPARKLE_COLOR.alpha);
    glBegin(GL_POINTS);
    // A positive count gives ceil(count) tries; 0 or below gives none.
    for (int32_t i = 0; static_cast<float>(i) < count; ++i) {
        // All three values are drawn on every try, whatever its outcome.
        const float px = static_cast<float>(drand48());
        const float qy = static_cast<float>(drand48());
        const float r = static_cast<float>(drand48());
        // The same r serves both axes, so they combine by their minimum.
        if (!(r < std::sin(px / SPARKLE_WAVE_SCALE))) {
            continue;
        }
        if (!(r < std::sin(qy / SPARKLE_WAVE_SCALE))) {
            continue;
        }
        glVertex2f(x1 + px * (x2 - x1), y1 + qy * (y2 - y1));
    }
    glEnd();
}
