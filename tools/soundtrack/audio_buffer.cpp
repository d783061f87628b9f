// Lays mono sounds into the stereo mix: constant-power panning, and a short
// fade where a sound is cut off.
#include "audio_buffer.h"

#include <algorithm>
#include <cmath>

// Adding 500 before the division rounds to nearest: 10 ms at 22050 Hz is 220.5 frames and gives
// 221.
size_t framesForMs(uint64_t ms, int rate) {
    return static_cast<size_t>((ms * static_cast<uint64_t>(rate) + 500) / 1000);
}

StereoBuffer makeSilence(size_t frames, int rate) {
    StereoBuffer buffer;
    buffer.rate = rate;
    buffer.left.assign(frames, 0.0f);
    buffer.right.assign(frames, 0.0f);
    return buffer;
}

void placeMono(const std::vector<float> &sound, size_t start, size_t limit, float pan, float gain,
               StereoBuffer *buffer) {
    limit = std::min(limit, buffer->left.size());
    if (start >= limit) {
        return;
    }
    // Constant-power panning, normalised so that the centre is unity on both sides.
    const double angle = (static_cast<double>(pan) + 1.0) * 0.78539816339744831;
    const float leftGain = static_cast<float>(std::cos(angle) * 1.4142135623730951) * gain;
    const float rightGain = static_cast<float>(std::sin(angle) * 1.4142135623730951) * gain;
    const size_t fadeFrames = static_cast<size_t>(buffer->rate / 100); // 10 ms
    const size_t end = std::min(limit, start + sound.size());
    for (size_t i = start; i < end; ++i) {
        float v = sound[i - start];
        const size_t left = limit - i;
        if (left < fadeFrames) {
            v *= static_cast<float>(left) / static_cast<float>(fadeFrames);
        }
        buffer->left[i] += v * leftGain;
        buffer->right[i] += v * rightGain;
    }
}
