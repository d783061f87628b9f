// instruments.h - the synthesiser's instruments. Each renders one hit or note
// as a mono sound, starting at its onset and running until it has died away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The noise source: a fixed-seed xorshift generator, so that every render of a
// score gives the same samples.
struct NoiseSource {
    uint32_t state = 0x9e3779b9u;
};

// A noise sample, uniform in [-1, 1).
float nextNoise(NoiseSource *noise);

// The frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double noteFrequency(int midi);

std::vector<float> renderKick(int rate, float velocity);
std::vector<float> renderSnare(int rate, float velocity, NoiseSource *noise);
std::vector<float> renderHat(int rate, float velocity, bool open, NoiseSource *noise);

// Pitched notes sound for heldFrames and then release.
std::vector<float> renderBass(int rate, int midi, float velocity, size_t heldFrames);
std::vector<float> renderLead(int rate, int midi, float velocity, size_t heldFrames);

// One side of a pad chord: a stack of slightly detuned saw waves per note,
// detuned by detuneCents (the two sides use different detunes for width).
std::vector<float> renderPadSide(int rate, const int *notes, int noteCount, float velocity,
                                 size_t heldFrames, double detuneCents);
