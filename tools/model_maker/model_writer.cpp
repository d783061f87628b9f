// Formats frames as model records.
#include "model_writer.h"

#include <algorithm>
#include <cstdio>

namespace {

// A coordinate rounded to two decimals, without trailing zeros or "-0".
std::string formatCoordinate(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s(text);
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

} // namespace

std::string formatModel(const std::vector<FrameSegments> &frames) {
    std::vector<const FrameSegments *> ordered;
    int frameCount = 0;
    for (const FrameSegments &frame : frames) {
        ordered.push_back(&frame);
        frameCount = std::max(frameCount, frame.index + 1);
    }
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const FrameSegments *a, const FrameSegments *b) { return a->index < b->index; });
    std::string out = "# Quillmere line-art model, written by make_model from data/drawings.\n";
    out += "M " + std::to_string(frameCount) + " 0\n";
    for (const FrameSegments *frame : ordered) {
        out += "\n# frame " + std::to_string(frame->index);
        out += frame->caption.empty() ? "\n" : ": " + frame->caption + "\n";
        out += "F " + std::to_string(frame->index) + " " + std::to_string(frame->segments.size()) +
               "\n";
        for (const Segment &s : frame->segments) {
            out += "V " + formatCoordinate(s.x1) + " " + formatCoordinate(s.y1) + " " +
                   formatCoordinate(s.x2) + " " + formatCoordinate(s.y2) + "\n";
        }
    }
    return out;
}
