// Brings the mix to its RMS level and bends its peaks below the ceiling.
#include "mastering.h"

#include <cmath>

namespace {

// Below the knee samples pass unchanged; above it they bend smoothly (same
// slope at the knee) towards the ceiling, which they never reach.
constexpr double KNEE = 0.5;

float softLimit(float sample) {
    const double magnitude = std::fabs(static_cast<double>(sample));
    if (magnitude <= KNEE) {
        return sample;
    }
    const double room = PEAK_CEILING - KNEE;
    const double bent = KNEE + room * std::tanh((magnitude - KNEE) / room);
    return static_cast<float>(sample < 0.0f ? -bent : bent);
}

} // namespace

void masterToLevel(double levelDb, StereoBuffer *buffer) {
    double sumSquares = 0.0;
    for (float v : buffer->left) {
        sumSquares += static_cast<double>(v) * v;
    }
    for (float v : buffer->right) {
        sumSquares += static_cast<double>(v) * v;
    }
    const size_t count = buffer->left.size() + buffer->right.size();
    if (count == 0) {
        return;
    }
    const double rms = std::sqrt(sumSquares / static_cast<double>(count));
    if (rms < 1e-9) { // silence, or as good as: scaling it up would only amplify rounding
        return;
    }
    const float gain = static_cast<float>(std::pow(10.0, levelDb / 20.0) / rms);
    for (float &v : buffer->left) {
        v = softLimit(v * gain);
    }
    for (float &v : buffer->right) {
        v = softLimit(v * gain);
    }
}
