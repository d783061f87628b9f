// realistic_model.h - a model of the demo's size for measuring the schedule:
// the demo's own data/model.PXQ from the source tree when it holds at least
// the 60 frames the schedule draws, else a synthetic one of 60 frames with 100
// to 200 segments each. Built once and kept for the program's life.
#pragma once

#include "line_art_model.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t REALISTIC_FRAME_COUNT = 60;

struct RealisticModel {
    const LineArtModel *model;
    std::string origin; // where it came from, for the report
};

inline RealisticModel realisticModel(const char *demoModelPath) {
    static LineArtModel *loaded = nullptr;
    static std::vector<std::vector<LineSegment>> segments;
    static std::vector<LineFrame> frames;
    static LineArtModel synthetic{};
    if (loaded == nullptr && frames.empty()) {
        loaded = loadModel(demoModelPath);
        if (loaded != nullptr && loaded->frameCount < REALISTIC_FRAME_COUNT) {
            releaseModel(loaded);
            loaded = nullptr;
        }
        if (loaded == nullptr) {
            // A fixed linear congruential sequence, so every run draws the
            // same synthetic drawings without touching drand48.
            uint32_t state = 12345;
            auto next = [&state](double range) {
                state = state * 1664525u + 1013904223u;
                return static_cast<double>(state >> 8) / 16777216.0 * range;
            };
            segments.resize(REALISTIC_FRAME_COUNT);
            for (int32_t f = 0; f < REALISTIC_FRAME_COUNT; ++f) {
                // Frames 27 to 30 are drawn at (-1400, -1000).
                const bool farOff = f >= 27 && f <= 30;
                const double dx = farOff ? 1400.0 : 0.0;
                const double dy = farOff ? 1000.0 : 0.0;
                const int count = 100 + (f * 37) % 101;
                for (int s = 0; s < count; ++s) {
                    const double x = next(700.0) + dx;
                    const double y = next(500.0) + dy;
                    segments[f].push_back({x, y, x + next(100.0), y + next(100.0)});
                }
            }
            for (auto &frame : segments) {
                frames.push_back({static_cast<int32_t>(frame.size()), frame.data()});
            }
            synthetic = {REALISTIC_FRAME_COUNT, 0, frames.data()};
        }
    }
    if (loaded != nullptr) {
        return {loaded, std::string(demoModelPath)};
    }
    return {&synthetic, "synthetic, 60 frames of 100 to 200 segments"};
}
