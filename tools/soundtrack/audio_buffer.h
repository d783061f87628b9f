// audio_buffer.h - a stereo buffer of float samples, full scale at +-1, and
// the placement of rendered sounds into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct StereoBuffer {
    int rate = 44100;
    std::vector<float> left;
    std::vector<float> right;
};

// The number of sample frames in ms milliseconds at rate, rounded to nearest.
size_t framesForMs(uint64_t ms, int rate);

// A buffer of the given length, silent.
StereoBuffer makeSilence(size_t frames, int rate);

// Adds a mono sound to the buffer from frame start on, panned (-1 left, 0
// centre, +1 right) and scaled by gain. Nothing is written at or after frame
// limit, and the sound fades out over the last few milliseconds before limit
// so that a sound cut short ends without a click.
void placeMono(const std::vector<float> &sound, size_t start, size_t limit, float pan, float gain,
               StereoBuffer *buffer);
