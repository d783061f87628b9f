// The committed model file against the schedule: every frame the cue table
// draws lies on the 800 x 600 canvas where it is drawn, with room for the
// jitter, and the frames it morphs pair segment for segment.
#include "cue_schedule.h"
#include "cue_table.h"
#include "line_art_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const LineArtModel *committedModel() {
    static const LineArtModel *model = loadModel(QUILLMERE_DEMO_MODEL);
    return model;
}

// The frame at `index`, or an empty one where the model has none, so that a
// short model fails the checks below instead of reading past its table.
const LineFrame &frameOf(int index) {
    static const LineFrame missing = {0, nullptr};
    const LineArtModel *model = committedModel();
    if (model == nullptr || index < 0 || index >= model->frameCount) {
        return missing;
    }
    return model->frames[index];
}

// Where a drawn point may lie so that its jittered copies, up to JITTER_RANGE
// right of and below it, stay on the canvas.
bool onCanvas(double x, double y) {
    return x >= 0.0 && y >= 0.0 && x + JITTER_RANGE <= CANVAS_WIDTH &&
           y + JITTER_RANGE <= CANVAS_HEIGHT;
}

struct Box {
    double minX, minY, maxX, maxY;
};

Box boxOf(const LineFrame &frame) {
    Box box = {1e300, 1e300, -1e300, -1e300};
    for (int i = 0; i < frame.count; ++i) {
        const LineSegment &s = frame.segments[i];
        box.minX = std::min({box.minX, s.x1, s.x2});
        box.maxX = std::max({box.maxX, s.x1, s.x2});
        box.minY = std::min({box.minY, s.y1, s.y2});
        box.maxY = std::max({box.maxY, s.y1, s.y2});
    }
    return box;
}

std::string describe(const Cue &cue, int call, int frame, double x, double y) {
    return "cue " + std::to_string(cue.number) + " call " + std::to_string(call + 1) + " frame " +
           std::to_string(frame) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

void expectOnCanvas(const LineFrame &frame, double x, double y, const std::string &what) {
    ASSERT_GT(frame.count, 0) << what;
    const Box b = boxOf(frame);
    EXPECT_TRUE(onCanvas(b.minX + x, b.minY + y) && onCanvas(b.maxX + x, b.maxY + y))
        << what << ": drawn box x " << b.minX + x << ".." << b.maxX + x << ", y " << b.minY + y
        << ".." << b.maxY + y;
}

// The first and last millisecond a cue holds; x moves monotonically in
// between, so a frame that fits at both fits all along.
std::vector<uint32_t> extremes(const Cue &cue) {
    if (!cue.bounded) {
        return {cue.lower + 1};
    }
    return {cue.lower + 1, cue.upper - 1};
}

// The scale effect's pivot: half the size of a box that starts at maximum
// (0, 0) and minimum (1024, 768) and takes in every endpoint, single precision.
struct Pivot {
    float x, y;
};

Pivot pivotOf(const LineFrame &frame) {
    float maxX = 0.0f, maxY = 0.0f, minX = 1024.0f, minY = 768.0f;
    for (int i = 0; i < frame.count; ++i) {
        const LineSegment &s = frame.segments[i];
        maxX = std::max({maxX, static_cast<float>(s.x1), static_cast<float>(s.x2)});
        maxY = std::max({maxY, static_cast<float>(s.y1), static_cast<float>(s.y2)});
        minX = std::min({minX, static_cast<float>(s.x1), static_cast<float>(s.x2)});
        minY = std::min({minY, static_cast<float>(s.y1), static_cast<float>(s.y2)});
    }
    return {(maxX - minX) * 0.5f, (maxY - minY) * 0.5f};
}

// The frame's box as the scale effect places it: pivot on (x, y), `scale`.
Box scaledBox(const LineFrame &frame, float x, float y, float scale) {
    const Pivot p = pivotOf(frame);
    const Box b = boxOf(frame);
    const double x1 = x + (b.minX - p.x) * scale, x2 = x + (b.maxX - p.x) * scale;
    const double y1 = y + (b.minY - p.y) * scale, y2 = y + (b.maxY - p.y) * scale;
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool drawsFrames(const CueCall &call) {
    return call.operation != CueOperation::SparkleField;
}

std::vector<int> framesOf(const CueCall &call) {
    std::vector<int> frames = {call.frame};
    if (call.target != NO_FRAME) {
        frames.push_back(call.target);
    }
    return frames;
}

TEST(ModelFile, HoldsSixtyFramesEachADrawingOfTwentyToFourHundredSegments) {
    const LineArtModel *model = committedModel();
    ASSERT_NE(model, nullptr) << "cannot load " << QUILLMERE_DEMO_MODEL;
    EXPECT_EQ(model->frameCount, 60);
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 58) {
            continue; // no cue draws frame 58
        }
        EXPECT_GE(frameOf(frame).count, 20) << "frame " << frame;
        EXPECT_LE(frameOf(frame).count, 400) << "frame " << frame;
    }
}

// Only the ends of a morph are checked: in between, an arc morph's endpoints
// swing out on half circles and may leave the canvas for a while.
TEST(ModelPlacement, DrawnFramesAndMorphEndsLieOnTheCanvasAtTheFirstAndLastMillisecondOfTheirCues) {
    ASSERT_NE(committedModel(), nullptr);
    for (const Cue &cue : CUE_SCHEDULE) {
        for (int k = 0; k < cue.callCount; ++k) {
            const CueCall &call = cue.calls[k];
            if (!drawsFrames(call) || call.operation == CueOperation::ScaleFrame) {
                continue; // the scale effect places frames by its pivot, below
            }
            for (const uint32_t elapsed : extremes(cue)) {
                if (call.xKind == CueX::Slide && elapsed != cue.upper - 1) {
                    continue; // slides in from beyond the right edge: only its end counts
                }
                const double x = cueCallX(call, elapsed);
                // A morph shows its source at t = 0 and its target at t = 1;
                // the scatter shows its frame as drawn at t = 0.
                for (const int frame : framesOf(call)) {
                    expectOnCanvas(frameOf(frame), x, call.y, describe(cue, k, frame, x, call.y));
                }
            }
        }
    }
}

TEST(ModelPlacement, StripFramesFitTheStripBelowY490AtEveryXOfTheirRows) {
    ASSERT_NE(committedModel(), nullptr);
    int stripCalls = 0;
    for (const Cue &cue : CUE_SCHEDULE) {
        for (int k = 0; k < cue.callCount; ++k) {
            const CueCall &call = cue.calls[k];
            if (!drawsFrames(call) || call.y != 490.0f) {
                continue;
            }
            ++stripCalls;
            for (const int frame : framesOf(call)) {
                const Box b = boxOf(frameOf(frame));
                EXPECT_GE(b.minY, 0.0) << describe(cue, k, frame, call.x, call.y);
                EXPECT_LE(b.maxY + JITTER_RANGE, CANVAS_HEIGHT - 490.0)
                    << describe(cue, k, frame, call.x, call.y);
                EXPECT_GE(b.minX + call.x, 0.0) << describe(cue, k, frame, call.x, call.y);
                EXPECT_LE(b.maxX + call.x + JITTER_RANGE, CANVAS_WIDTH)
                    << describe(cue, k, frame, call.x, call.y);
            }
        }
    }
    EXPECT_GT(stripCalls, 0) << "the table draws nothing at y = 490";
}

TEST(ModelPlacement, ScaledFramesStayOnTheCanvasAboutTheirPivotAtEveryFixedFactor) {
    ASSERT_NE(committedModel(), nullptr);
    for (const Cue &cue : CUE_SCHEDULE) {
        for (int k = 0; k < cue.callCount; ++k) {
            const CueCall &call = cue.calls[k];
            if (call.parameter != CueParameter::FixedScale) {
                continue;
            }
            const Box b = scaledBox(frameOf(call.frame), call.x, call.y, call.scale);
            EXPECT_TRUE(onCanvas(b.minX, b.minY) && onCanvas(b.maxX, b.maxY))
                << describe(cue, k, call.frame, call.x, call.y) << " scale " << call.scale
                << ": drawn box x " << b.minX << ".." << b.maxX << ", y " << b.minY << ".."
                << b.maxY;
        }
    }
}

// True when some part of the segment from (x1, y1) to (x2, y2) lies inside
// the canvas rectangle (Liang-Barsky clipping).
bool crossesCanvas(double x1, double y1, double x2, double y2) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1, CANVAS_WIDTH - x1, y1, CANVAS_HEIGHT - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, r);
        } else {
            t1 = std::min(t1, r);
        }
    }
    return t0 <= t1;
}

// The growing zoom cannot keep its frame on the canvas at factors near 9.3:
// it zooms through the frame's pivot. What it must do is start where the
// morph before it left the frame (so the zoom begins without a jump), start
// wholly on the canvas, and keep lines in view at every factor it reaches.
TEST(ModelPlacement, GrowingZoomStartsWhereTheMorphLeftItsFrameAndKeepsLinesInView) {
    ASSERT_NE(committedModel(), nullptr);
    int zooms = 0;
    for (int c = 0; c < CUE_COUNT; ++c) {
        const Cue &cue = CUE_SCHEDULE[c];
        const CueCall &call = cue.calls[0];
        if (call.parameter != CueParameter::GrowingScale) {
            continue;
        }
        ++zooms;
        const LineFrame &frame = frameOf(call.frame);
        // The cue before draws the same frame unscaled, as a morph's target.
        ASSERT_GT(c, 0);
        const CueCall &before = CUE_SCHEDULE[c - 1].calls[0];
        ASSERT_EQ(before.target, call.frame) << "cue " << cue.number - 1;
        const Pivot p = pivotOf(frame);
        EXPECT_NEAR(before.x + p.x, call.x, 0.5) << "pivot x of frame " << call.frame;
        EXPECT_NEAR(before.y + p.y, call.y, 0.5) << "pivot y of frame " << call.frame;

        const Box start = scaledBox(frame, call.x, call.y, cueCallScale(call, cue.lower + 1));
        EXPECT_TRUE(onCanvas(start.minX, start.minY) && onCanvas(start.maxX, start.maxY))
            << "cue " << cue.number << " at its start: x " << start.minX << ".." << start.maxX
            << ", y " << start.minY << ".." << start.maxY;

        for (uint32_t elapsed = cue.lower + 1; elapsed < cue.upper; elapsed += 7) {
            const float scale = cueCallScale(call, elapsed);
            int inView = 0;
            for (int i = 0; i < frame.count; ++i) {
                const LineSegment &s = frame.segments[i];
                inView +=
                    crossesCanvas(call.x + (s.x1 - p.x) * scale, call.y + (s.y1 - p.y) * scale,
                                  call.x + (s.x2 - p.x) * scale, call.y + (s.y2 - p.y) * scale);
            }
            EXPECT_GE(inView, 4) << "cue " << cue.number << " at " << elapsed << " ms, scale "
                                 << scale;
        }
    }
    EXPECT_GT(zooms, 0) << "the table has no growing zoom";
}

TEST(ModelMorphs, EveryMorphedAndPingPongPairSharesItsSegmentCount) {
    ASSERT_NE(committedModel(), nullptr);
    for (const Cue &cue : CUE_SCHEDULE) {
        for (int k = 0; k < cue.callCount; ++k) {
            const CueCall &call = cue.calls[k];
            if (call.target == NO_FRAME) {
                continue;
            }
            EXPECT_EQ(frameOf(call.frame).count, frameOf(call.target).count)
                << describe(cue, k, call.target, call.x, call.y) << " from frame " << call.frame;
        }
    }
}

// Sum of the distances the endpoints travel, beyond the move of the drawing
// as a whole, when segment i of `source` goes to segment (i + shift) mod n of
// `target`. The whole drawing's move (the shift of the mean endpoint) is the
// same for every pairing, so it is taken out to compare the pairings alone.
double travel(const LineFrame &source, const LineFrame &target, int shift) {
    const int n = target.count;
    double moveX = 0.0, moveY = 0.0;
    for (int i = 0; i < n; ++i) {
        const LineSegment &s = source.segments[i];
        const LineSegment &d = target.segments[i];
        moveX += (d.x1 + d.x2 - s.x1 - s.x2) / (2.0 * n);
        moveY += (d.y1 + d.y2 - s.y1 - s.y2) / (2.0 * n);
    }
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const LineSegment &s = source.segments[i];
        const LineSegment &d = target.segments[(i + shift) % n];
        sum += std::hypot(d.x1 - s.x1 - moveX, d.y1 - s.y1 - moveY) +
               std::hypot(d.x2 - s.x2 - moveX, d.y2 - s.y2 - moveY);
    }
    return sum;
}

// Each segment goes to a like part of the next drawing: pairing by index
// moves the endpoints clearly less than pairings that ignore the drawings
// do on average (every cyclic shift of the index, which for these frames is
// about what a random pairing costs).
TEST(ModelMorphs, PairingByIndexMovesClearlyLessThanPairingsThatIgnoreTheDrawings) {
    ASSERT_NE(committedModel(), nullptr);
    for (const Cue &cue : CUE_SCHEDULE) {
        for (int k = 0; k < cue.callCount; ++k) {
            const CueCall &call = cue.calls[k];
            if (call.target == NO_FRAME) {
                continue;
            }
            const LineFrame &source = frameOf(call.frame);
            const LineFrame &target = frameOf(call.target);
            if (source.count != target.count || target.count < 2) {
                continue; // reported by the test above
            }
            double shifted = 0.0;
            for (int shift = 0; shift < target.count; ++shift) {
                shifted += travel(source, target, shift) / target.count;
            }
            EXPECT_LT(travel(source, target, 0), 0.85 * shifted)
                << describe(cue, k, call.target, call.x, call.y) << " from frame " << call.frame;
        }
    }
}

} // namespace
