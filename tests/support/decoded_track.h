// Test helpers: decode an Ogg Vorbis file with libvorbisfile and measure it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct DecodedTrack {
    bool ok = false;
    std::string error;
    long rate = 0;
    int channels = 0;
    long long frames = 0;           // the stream's length as its header states it
    std::vector<float> left, right; // every decoded sample
};

DecodedTrack decodeTrack(const std::string &path);

// RMS level in dBFS of both channels over frames [begin, end); -200 for silence.
double rmsDb(const DecodedTrack &track, size_t begin, size_t end);

// The largest absolute sample value of the whole track.
float peakOf(const DecodedTrack &track);

// Levels in dB of three bands of the mono mix over frames [begin, end):
// lows (below about 150 Hz: kick and bass), mids (about 150 Hz to 2 kHz) and
// highs (above about 4 kHz: hats and snare), each measured with first-order
// filters of the test's own.
struct BandLevels {
    double low, mid, high;
};
BandLevels bandLevels(const DecodedTrack &track, size_t begin, size_t end);

// The whole contents of a file; empty when it cannot be read.
std::string readFileBytes(const std::string &path);
