// Splits segments along their length to reach a frame's segment count.
#include "resample.h"

#include <cmath>

bool resampleStrokes(const std::vector<Stroke> &strokes, double atX, double atY, int target,
                     std::vector<Segment> &segments, std::vector<size_t> &fromStroke) {
    std::vector<Segment> drawn;
    std::vector<size_t> drawnFrom;
    for (size_t k = 0; k < strokes.size(); ++k) {
        const Stroke &stroke = strokes[k];
        // Written as `i + 1 < size` because size() - 1 would wrap around for an empty stroke. A
        // stroke of a single point adds no segment.
        for (size_t i = 0; i + 1 < stroke.size(); ++i) {
            drawn.push_back({stroke[i].x - atX, stroke[i].y - atY, stroke[i + 1].x - atX,
                             stroke[i + 1].y - atY});
            drawnFrom.push_back(k);
        }
    }
    // Returns before the output vectors are touched. A target of 0 or less means no splitting.
    if (drawn.empty() || (target > 0 && drawn.size() > static_cast<size_t>(target))) {
        return false;
    }
    std::vector<int> pieces(drawn.size(), 1);
    std::vector<double> lengths;
    for (const Segment &s : drawn) {
        lengths.push_back(std::hypot(s.x2 - s.x1, s.y2 - s.y1));
    }
    // Each pass adds one piece. Lengths 6 and 3 with target 4: the first pass halves the 6, then 3
    // ties with 3 and the earlier segment wins again, leaving three pieces of 2 and one of 3.
    for (size_t extra = drawn.size(); target > 0 && extra < static_cast<size_t>(target); ++extra) {
        size_t best = 0;
        for (size_t i = 1; i < drawn.size(); ++i) {
            if (lengths[i] / pieces[i] > lengths[best] / pieces[best]) {
                best = i;
            }
        }
        ++pieces[best];
    }
    segments.clear();
    fromStroke.clear();
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Segment &s = drawn[i];
        for (int k = 0; k < pieces[i]; ++k) {
            // One piece's f1 is computed exactly like the next one's f0, so neighbouring pieces
            // meet without a gap.
            const double f0 = static_cast<double>(k) / pieces[i];
            const double f1 = static_cast<double>(k + 1) / pieces[i];
            segments.push_back({s.x1 + (s.x2 - s.x1) * f0, s.y1 + (s.y2 - s.y1) * f0,
                                s.x1 + (s.x2 - s.x1) * f1, s.y1 + (s.y2 - s.y1) * f1});
            fromStroke.push_back(drawnFrom[i]);
        }
    }
    return true;
}
