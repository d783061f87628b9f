// Formats frames as model records.
#include "model_writer.h"

#include "line_art_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Characters of the longest line the demo reads whole.
constexpr size_t MAX_RECORD_LENGTH = MODEL_LINE_MAX - 1;

// A finite coordinate rounded to two decimals, without trailing zeros or "-0".
std::string formatCoordinate(double value) {
    // The first call only measures, since "%.2f" of a huge double can run to hundreds of digits.
    // The extra character makes room for the terminator that the second call writes, and pop_back
    // then drops it.
    const int length = std::snprintf(nullptr, 0, "%.2f", value);
    std::string s(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&s[0], s.size(), "%.2f", value);
    s.pop_back();
    // Two decimals are always printed, so the loop stops at the point at the latest and
    // whole-number zeros survive: 100.00 becomes "100." and then "100", while 2.50 becomes "2.5".
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    // A small negative such as -0.001 prints as "-0.00" and is stripped to "-0".
    return s == "-0" ? "0" : s;
}

std::string describePoint(double x, double y) {
    char text[64];
    // "%g" keeps six significant digits, so the fault text stays short and fits the buffer even
    // for coordinates near 1e300, whose two-decimal form is what makes a record too long.
    std::snprintf(text, sizeof text, "(%g, %g)", x, y);
    return text;
}

// The V record of segment `i` of `frame` (without its line end), or a fault.
bool formatSegment(const FrameSegments &frame, size_t i, std::string &record, ToolError &error) {
    const Segment &s = frame.segments[i];
    // Tested before formatting, because snprintf would print an infinite value as a word and put
    // it into the record. `frame.lines` runs parallel to `frame.segments` and needs an entry for
    // each.
    if (!std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) ||
        !std::isfinite(s.y2)) {
        return fail(error, frame.where.file, frame.lines[i],
                    "frame " + std::to_string(frame.index) +
                        " has a segment whose coordinates overflow (infinite or undefined)");
    }
    record = "V " + formatCoordinate(s.x1) + " " + formatCoordinate(s.y1) + " " +
             formatCoordinate(s.x2) + " " + formatCoordinate(s.y2);
    if (record.size() > MAX_RECORD_LENGTH) {
        return fail(error, frame.where.file, frame.lines[i],
                    "frame " + std::to_string(frame.index) + " has a segment from " +
                        describePoint(s.x1, s.y1) + " to " + describePoint(s.x2, s.y2) +
                        ": its record takes " + std::to_string(record.size()) +
                        " characters, more than the " + std::to_string(MAX_RECORD_LENGTH) +
                        " of a model-file line");
    }
    return true;
}

// The comment that opens a frame (without its line end), or a fault.
bool formatCaption(const FrameSegments &frame, std::string &comment, ToolError &error) {
    comment = "# frame " + std::to_string(frame.index);
    if (!frame.caption.empty()) {
        comment += ": " + frame.caption;
    }
    if (comment.size() > MAX_RECORD_LENGTH) {
        return fail(error, frame.where.file, frame.where.line,
                    "the caption of frame " + std::to_string(frame.index) + " makes its comment " +
                        std::to_string(comment.size()) + " characters long, more than the " +
                        std::to_string(MAX_RECORD_LENGTH) + " of a model-file line");
    }
    return true;
}

} // namespace

bool formatModel(const std::vector<FrameSegments> &frames, std::string &text, ToolError &error) {
    // Pointers are sorted instead of the frames, so the caller's vector keeps its order and no
    // segments are copied.
    std::vector<const FrameSegments *> ordered;
    int frameCount = 0;
    for (const FrameSegments &frame : frames) {
        ordered.push_back(&frame);
        // Frames with indexes 0, 2 and 5 give a count of 6, although just three F records follow;
        // no frames at all give 0.
        frameCount = std::max(frameCount, frame.index + 1);
    }
    // Frames that share an index keep their input order, so the output doesn't depend on how the
    // sort treats ties.
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const FrameSegments *a, const FrameSegments *b) { return a->index < b->index; });
    std::string out = "# Quillmere line-art model, written by make_model from data/drawings.\n";
    out += "M " + std::to_string(frameCount) + " 0\n";
    std::string line;
    for (const FrameSegments *frame : ordered) {
        if (!formatCaption(*frame, line, error)) {
            return false;
        }
        out += "\n" + line + "\n";
        out += "F " + std::to_string(frame->index) + " " + std::to_string(frame->segments.size()) +
               "\n";
        for (size_t i = 0; i < frame->segments.size(); ++i) {
            if (!formatSegment(*frame, i, line, error)) {
                return false;
            }
            out += line + "\n";
        }
    }
    // Assigned only once every frame has been formatted, so a fault halfway leaves no partial
    // model behind.
    text = out;
    return true;
}
