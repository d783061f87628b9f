// Expands and resamples every frame of a description.
#include "frame_builder.h"

#include "resample.h"
#include "stroke_builder.h"

#include <set>

// Takes each frame from commands to strokes and from strokes to segments, and keeps track of
// origins on the way: a segment leads to its stroke, and the stroke to the line of its command.
// The first fault ends the work; frames appended before it stay in `frames`.
bool buildFrames(const Description &description, std::vector<FrameSegments> &frames,
                 ToolError &error) {
    std::set<int> seen;
    for (const FrameDef &frame : description.frames) {
        // insert reports false for an index already present, so the fault names the later of the
        // two frames.
        if (!seen.insert(frame.index).second) {
            return fail(error, frame.where.file, frame.where.line,
                        "frame " + std::to_string(frame.index) + " is drawn twice");
        }
        std::vector<Stroke> strokes;
        std::vector<int> strokeLines;
        if (!buildFrameStrokes(description, frame, strokes, strokeLines, error)) {
            return false;
        }
        FrameSegments result;
        result.index = frame.index;
        result.caption = frame.caption;
        result.where = frame.where;
        std::vector<size_t> fromStroke;
        if (!resampleStrokes(strokes, frame.atX, frame.atY, frame.segments, result.segments,
                             fromStroke)) {
            // Counted only for the message: a stroke of three points adds 2, a single point adds
            // 0.
            size_t drawn = 0;
            for (const Stroke &stroke : strokes) {
                drawn += strokeSegmentCount(stroke);
            }
            return fail(error, frame.where.file, frame.where.line,
                        "frame " + std::to_string(frame.index) + " draws " + std::to_string(drawn) +
                            " segments" +
                            (drawn == 0 ? ""
                                        : ", more than its 'segments " +
                                              std::to_string(frame.segments) + "'"));
        }
        // Keeps lines[i] in step with segments[i], as FrameSegments requires.
        for (const size_t stroke : fromStroke) {
            result.lines.push_back(strokeLines[stroke]);
        }
        frames.push_back(result);
    }
    return true;
}
