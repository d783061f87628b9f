// cue_table.h - the demo's script as data: 76 cues, each an open interval of
// elapsed milliseconds and the drawing calls made while it holds.
//
// CONTRACT
//   CUE_SCHEDULE[0 .. CUE_COUNT-1] are cues 1 to 76 in the order they are
//   tested and fired (CUE_SCHEDULE[i].number == i + 1). A cue holds when
//   lower < elapsed < upper, both bounds excluded; the last cue has
//   `bounded == false` and holds for every elapsed above its lower bound
//   (cueHolds below). Every cue that holds fires, in this order.
//
//   A cue's calls are calls[0 .. callCount-1], made in that order. Rows that
//   repeat one operation at several x offsets are written out as one call per
//   offset, in the order the offsets are drawn.
//
//   A call names its operation, its frame indices (`frame` is the frame drawn,
//   or the morph's source, or the ping-pong's first frame; `target` is the
//   morph's target or the ping-pong's second frame, NO_FRAME otherwise; the
//   sparkle field names no frame), its offset, and its parameter:
//     xKind Fixed: x is the constant `x`.
//     xKind Pan:   x = (elapsed - PAN_ORIGIN) / PAN_STEP_MS, unsigned integer
//                  division, then converted to float (`x` is unused).
//     xKind Slide: x = SLIDE_START_X - (elapsed - SLIDE_ORIGIN) / SLIDE_STEP_MS,
//                  integer division first (`x` is unused).
//     parameter Fraction:     t = float(elapsed - lower) / divisor, unclamped;
//                             every Fraction call of a cue has the same divisor
//                             and gets the same t.
//     parameter FixedScale:   the constant `scale`.
//     parameter GrowingScale: float(1 + (elapsed - GROWING_SCALE_ORIGIN) /
//                             GROWING_SCALE_MS), computed in double.
//     parameter PingPong:     time = elapsed - lower (unsigned), period `period`.
//     parameter Sparkle:      the rectangle and density in `sparkle`.
//     parameter None:         drawFrame takes nothing more.
//   The shape of these records is stable; tests walk them to learn which frame
//   is drawn where and which frames are morphed into which.
#pragma once

#include <cstdint>
#include <initializer_list>

enum class CueOperation : uint8_t {
    DrawFrame,
    MorphFrames,
    PingPongMorph,
    ArcMorph,
    ScaleFrame,
    ScatterFrame,
    SparkleField,
};

// How a call's x offset is found.
enum class CueX : uint8_t {
    Fixed,
    Pan,
    Slide,
};

// What the call's parameter is and how it is found.
enum class CueParameter : uint8_t {
    None,
    Fraction,
    FixedScale,
    GrowingScale,
    PingPong,
    Sparkle,
};

// The sparkle field's rectangle (corner to corner) and density.
struct CueSparkleArea {
    float x1;
    float y1;
    float x2;
    float y2;
    float density;
};

struct CueCall {
    CueOperation operation = CueOperation::DrawFrame;
    int frame = 0;
    int target = 0;
    CueX xKind = CueX::Fixed;
    float x = 0.0f;
    float y = 0.0f;
    CueParameter parameter = CueParameter::None;
    float divisor = 0.0f;                                    // Fraction
    float scale = 0.0f;                                      // FixedScale
    uint32_t period = 0;                                     // PingPong
    CueSparkleArea sparkle = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}; // Sparkle
};

// The most calls any one cue makes.
inline constexpr int CUE_CALLS_MAX = 7;

struct Cue {
    int number = 0;
    uint32_t lower = 0;
    uint32_t upper = 0;  // ignored when !bounded
    bool bounded = true; // false: holds for every elapsed above lower
    int callCount = 0;
    CueCall calls[CUE_CALLS_MAX] = {};
};

inline constexpr int CUE_COUNT = 76;

// `frame`/`target` of a call that names no such frame.
inline constexpr int NO_FRAME = -1;

// The pan of cues 25 to 27: one canvas unit every 100 ms from 46000 on.
inline constexpr uint32_t PAN_ORIGIN = 46000;
inline constexpr uint32_t PAN_STEP_MS = 100;

// The slide of cue 60's second drawing: from x = 800, one unit left every 10 ms.
inline constexpr uint32_t SLIDE_ORIGIN = 160000;
inline constexpr uint32_t SLIDE_STEP_MS = 10;
inline constexpr int64_t SLIDE_START_X = 800;

// The growing scale of cue 43: 1 at 115782, one more every 500 ms.
inline constexpr uint32_t GROWING_SCALE_ORIGIN = 115782;
inline constexpr double GROWING_SCALE_MS = 500.0;

// True when `cue` holds at `elapsed`.
constexpr bool cueHolds(const Cue &cue, uint32_t elapsed) {
    return elapsed > cue.lower && (!cue.bounded || elapsed < cue.upper);
}

// --- Row builders, used to write the table below one row at a time ----------

namespace cue_rows {

constexpr CueCall draw(int frame, float x, float y) {
    CueCall c{};
    c.operation = CueOperation::DrawFrame;
    c.frame = frame;
    c.target = NO_FRAME;
    c.x = x;
    c.y = y;
    return c;
}

constexpr CueCall fraction(CueOperation operation, int source, int target, float divisor, float x,
                           float y) {
    CueCall c{};
    c.operation = operation;
    c.frame = source;
    c.target = target;
    c.x = x;
    c.y = y;
    c.parameter = CueParameter::Fraction;
    c.divisor = divisor;
    return c;
}

constexpr CueCall morph(int source, int target, float divisor, float x, float y) {
    return fraction(CueOperation::MorphFrames, source, target, divisor, x, y);
}

constexpr CueCall arc(int source, int target, float divisor, float x, float y) {
    return fraction(CueOperation::ArcMorph, source, target, divisor, x, y);
}

constexpr CueCall scatter(int frame, float divisor, float x, float y) {
    return fraction(CueOperation::ScatterFrame, frame, NO_FRAME, divisor, x, y);
}

constexpr CueCall pingPong(int first, int second, uint32_t period, float x, float y) {
    CueCall c{};
    c.operation = CueOperation::PingPongMorph;
    c.frame = first;
    c.target = second;
    c.x = x;
    c.y = y;
    c.parameter = CueParameter::PingPong;
    c.period = period;
    return c;
}

constexpr CueCall scale(int frame, float factor, float x, float y) {
    CueCall c{};
    c.operation = CueOperation::ScaleFrame;
    c.frame = frame;
    c.target = NO_FRAME;
    c.x = x;
    c.y = y;
    c.parameter = CueParameter::FixedScale;
    c.scale = factor;
    return c;
}

constexpr CueCall growingScale(int frame, float x, float y) {
    CueCall c = scale(frame, 0.0f, x, y);
    c.parameter = CueParameter::GrowingScale;
    return c;
}

constexpr CueCall sparkle(float x1, float y1, float x2, float y2, float density) {
    CueCall c{};
    c.operation = CueOperation::SparkleField;
    c.frame = NO_FRAME;
    c.target = NO_FRAME;
    c.parameter = CueParameter::Sparkle;
    c.sparkle = {x1, y1, x2, y2, density};
    return c;
}

// The same call with its x found by the pan or the slide.
constexpr CueCall withX(CueX kind, CueCall c) {
    c.xKind = kind;
    c.x = 0.0f;
    return c;
}

constexpr Cue cue(int number, uint32_t lower, uint32_t upper,
                  std::initializer_list<CueCall> calls) {
    Cue q{};
    q.number = number;
    q.lower = lower;
    q.upper = upper;
    q.bounded = true;
    for (const CueCall &c : calls) {
        q.calls[q.callCount] = c;
        ++q.callCount;
    }
    return q;
}

constexpr Cue openCue(int number, uint32_t lower, std::initializer_list<CueCall> calls) {
    Cue q = cue(number, lower, lower, calls);
    q.bounded = false;
    q.upper = 0;
    return q;
}

// The sparkle field's rectangle and density, the same wherever it shows.
constexpr CueCall sparkles() {
    return sparkle(347.0f, 53.0f, 455.0f, 115.0f, 0.2f);
}

} // namespace cue_rows

// --- The schedule ----------------------------------------------------------------

// clang-format off
inline constexpr Cue CUE_SCHEDULE[CUE_COUNT] = {
    // Until 30 s: a linear morph, then arc morphs, at (0, 0).
    cue_rows::cue(1, 0, 4100, {cue_rows::morph(0, 1, 3900.0f, 0.0f, 0.0f)}),
    cue_rows::cue(2, 4100, 7800, {cue_rows::arc(1, 2, 200.0f, 0.0f, 0.0f)}),
    cue_rows::cue(3, 7800, 11800, {cue_rows::arc(2, 3, 200.0f, 0.0f, 0.0f)}),
    cue_rows::cue(4, 11800, 15566, {cue_rows::arc(3, 4, 200.0f, 0.0f, 0.0f)}),
    cue_rows::cue(5, 15566, 19446, {cue_rows::arc(4, 5, 234.0f, 0.0f, 0.0f)}),
    cue_rows::cue(6, 19446, 23331, {cue_rows::arc(5, 25, 254.0f, 0.0f, 0.0f)}),
    cue_rows::cue(7, 23331, 27117, {cue_rows::arc(25, 26, 169.0f, 0.0f, 0.0f)}),
    cue_rows::cue(8, 27117, 30000, {cue_rows::arc(26, 45, 183.0f, 0.0f, 0.0f)}),
    // From 31 s: frames 6 to 10 along y = 490.
    cue_rows::cue(9, 31024, 31804, {cue_rows::morph(6, 7, 476.0f, 0.0f, 490.0f)}),
    cue_rows::cue(10, 31804, 33070, {cue_rows::morph(7, 8, 496.0f, 0.0f, 490.0f)}),
    cue_rows::cue(11, 33070, 33763, {cue_rows::morph(8, 9, 500.0f, 0.0f, 490.0f)}),
    cue_rows::cue(12, 33763, 65000, {cue_rows::morph(9, 10, 237.0f, 0.0f, 490.0f)}),
    cue_rows::cue(13, 34912, 35681, {cue_rows::morph(6, 7, 488.0f, 100.0f, 490.0f)}),
    cue_rows::cue(14, 35681, 36912, {cue_rows::morph(7, 8, 419.0f, 100.0f, 490.0f)}),
    cue_rows::cue(15, 36912, 37626, {cue_rows::morph(8, 9, 488.0f, 100.0f, 490.0f)}),
    cue_rows::cue(16, 37626, 65000, {cue_rows::morph(9, 10, 374.0f, 100.0f, 490.0f)}),
    cue_rows::cue(17, 38795, 39594, {cue_rows::morph(6, 7, 505.0f, 250.0f, 490.0f),
                                     cue_rows::morph(6, 7, 505.0f, 320.0f, 490.0f),
                                     cue_rows::morph(6, 7, 505.0f, 650.0f, 490.0f),
                                     cue_rows::morph(6, 7, 505.0f, 520.0f, 490.0f)}),
    cue_rows::cue(18, 39594, 40728, {cue_rows::morph(7, 8, 496.0f, 250.0f, 490.0f),
                                     cue_rows::morph(7, 8, 496.0f, 320.0f, 490.0f),
                                     cue_rows::morph(7, 8, 496.0f, 650.0f, 490.0f),
                                     cue_rows::morph(7, 8, 496.0f, 520.0f, 490.0f)}),
    cue_rows::cue(19, 40728, 41415, {cue_rows::morph(8, 9, 472.0f, 250.0f, 490.0f),
                                     cue_rows::morph(8, 9, 472.0f, 320.0f, 490.0f),
                                     cue_rows::morph(8, 9, 472.0f, 650.0f, 490.0f),
                                     cue_rows::morph(8, 9, 472.0f, 520.0f, 490.0f)}),
    cue_rows::cue(20, 41415, 65000, {cue_rows::morph(9, 10, 285.0f, 250.0f, 490.0f),
                                     cue_rows::morph(9, 10, 285.0f, 320.0f, 490.0f),
                                     cue_rows::morph(9, 10, 285.0f, 650.0f, 490.0f),
                                     cue_rows::morph(9, 10, 285.0f, 520.0f, 490.0f)}),
    cue_rows::cue(21, 42641, 43407, {cue_rows::morph(6, 7, 459.0f, 430.0f, 490.0f)}),
    cue_rows::cue(22, 43407, 44592, {cue_rows::morph(7, 8, 500.0f, 430.0f, 490.0f)}),
    cue_rows::cue(23, 44592, 45327, {cue_rows::morph(8, 9, 488.0f, 430.0f, 490.0f)}),
    cue_rows::cue(24, 45327, 65000, {cue_rows::morph(9, 10, 273.0f, 430.0f, 490.0f)}),
    // From 46 s: frames 31 to 34 at an x that pans to the right.
    cue_rows::cue(25, 46000, 50308, {cue_rows::withX(CueX::Pan, cue_rows::pingPong(31, 32, 60, 0.0f, 200.0f))}),
    cue_rows::cue(26, 50308, 57000, {cue_rows::withX(CueX::Pan, cue_rows::morph(32, 33, 6692.0f, 0.0f, 180.0f))}),
    cue_rows::cue(27, 57000, 65000, {cue_rows::withX(CueX::Pan, cue_rows::pingPong(33, 34, 40, 0.0f, 200.0f))}),
    // From 65 s: drawings and morphs at (0, 0), frame 36 scaled in steps.
    cue_rows::cue(28, 65000, 69389, {cue_rows::draw(44, 0.0f, 0.0f)}),
    cue_rows::cue(29, 69389, 77075, {cue_rows::morph(44, 39, 2611.0f, 0.0f, 0.0f)}),
    cue_rows::cue(30, 77075, 89140, {cue_rows::morph(39, 46, 1925.0f, 0.0f, 0.0f)}),
    cue_rows::cue(31, 80968, 84855, {cue_rows::morph(56, 47, 1032.0f, 0.0f, 0.0f),
                                     cue_rows::morph(55, 48, 1032.0f, 0.0f, 0.0f)}),
    cue_rows::cue(32, 84855, 89000, {cue_rows::morph(47, 49, 2145.0f, 0.0f, 0.0f),
                                     cue_rows::morph(48, 40, 2145.0f, 0.0f, 0.0f)}),
    cue_rows::cue(33, 89140, 92575, {cue_rows::draw(52, 0.0f, 0.0f)}),
    cue_rows::cue(34, 92575, 96271, {cue_rows::morph(52, 57, 2425.0f, 0.0f, 0.0f)}),
    cue_rows::cue(35, 96271, 100275, {cue_rows::morph(57, 51, 1729.0f, 0.0f, 0.0f)}),
    cue_rows::cue(36, 100275, 107949, {cue_rows::morph(51, 36, 3725.0f, 0.0f, 0.0f)}),
    cue_rows::cue(37, 107949, 108725, {cue_rows::scale(36, 1.2f, 400.0f, 300.0f)}),
    cue_rows::cue(38, 108725, 109823, {cue_rows::scale(36, 1.6f, 400.0f, 300.0f)}),
    cue_rows::cue(39, 109823, 110611, {cue_rows::scale(36, 2.0f, 400.0f, 300.0f)}),
    cue_rows::cue(40, 110611, 111711, {cue_rows::scale(36, 1.0f, 400.0f, 300.0f)}),
    cue_rows::cue(41, 111711, 113656, {cue_rows::draw(21, 300.0f, 50.0f)}),
    cue_rows::cue(42, 113656, 115782, {cue_rows::morph(21, 22, 1344.0f, 300.0f, 50.0f)}),
    cue_rows::cue(43, 115782, 119937, {cue_rows::growingScale(22, 432.0f, 310.0f)}),
    cue_rows::cue(44, 119937, 126083, {cue_rows::pingPong(23, 24, 1000, 0.0f, 0.0f)}),
    // From 126 s: frame 35 with the sparkle field, frames 27 to 30 brought in
    // from far off the canvas, seven-fold morphs, the slide and the scatter.
    cue_rows::cue(45, 126083, 128000, {cue_rows::draw(35, 100.0f, 0.0f), cue_rows::sparkles()}),
    cue_rows::cue(46, 127070, 127095, {cue_rows::draw(38, 0.0f, 125.0f)}),
    cue_rows::cue(47, 128000, 129000, {cue_rows::morph(27, 28, 1000.0f, -1400.0f, -1000.0f)}),
    cue_rows::cue(48, 129000, 130000, {cue_rows::morph(28, 29, 1000.0f, -1400.0f, -1000.0f)}),
    cue_rows::cue(49, 130000, 131000, {cue_rows::morph(29, 30, 1000.0f, -1400.0f, -1000.0f)}),
    cue_rows::cue(50, 131000, 133000, {cue_rows::pingPong(30, 29, 1000, -1400.0f, -1000.0f)}),
    cue_rows::cue(51, 133000, 135000, {cue_rows::draw(35, 100.0f, 0.0f), cue_rows::sparkles()}),
    cue_rows::cue(52, 134780, 134800, {cue_rows::draw(38, 0.0f, 125.0f)}),
    cue_rows::cue(53, 135000, 138622, {cue_rows::morph(10, 42, 3000.0f, 0.0f, 490.0f),
                                       cue_rows::morph(10, 42, 3000.0f, 100.0f, 490.0f),
                                       cue_rows::morph(10, 42, 3000.0f, 250.0f, 490.0f),
                                       cue_rows::morph(10, 42, 3000.0f, 320.0f, 490.0f),
                                       cue_rows::morph(10, 42, 3000.0f, 650.0f, 490.0f),
                                       cue_rows::morph(10, 42, 3000.0f, 520.0f, 490.0f),
                                       cue_rows::morph(10, 42, 3000.0f, 430.0f, 490.0f)}),
    cue_rows::cue(54, 138622, 140000, {cue_rows::morph(42, 43, 378.0f, 0.0f, 490.0f),
                                       cue_rows::morph(42, 43, 378.0f, 100.0f, 490.0f),
                                       cue_rows::morph(42, 43, 378.0f, 250.0f, 490.0f),
                                       cue_rows::morph(42, 43, 378.0f, 320.0f, 490.0f),
                                       cue_rows::morph(42, 43, 378.0f, 650.0f, 490.0f),
                                       cue_rows::morph(42, 43, 378.0f, 520.0f, 490.0f),
                                       cue_rows::morph(42, 43, 378.0f, 430.0f, 490.0f)}),
    cue_rows::cue(55, 140000, 143000, {cue_rows::draw(35, 100.0f, 0.0f), cue_rows::sparkles()}),
    cue_rows::cue(56, 142390, 142430, {cue_rows::draw(38, 0.0f, 125.0f)}),
    cue_rows::cue(57, 143000, 145000, {cue_rows::draw(59, 0.0f, 0.0f)}),
    cue_rows::cue(58, 145000, 157780, {cue_rows::pingPong(53, 54, 40, 0.0f, 0.0f)}),
    cue_rows::cue(59, 157780, 160000, {cue_rows::draw(37, 200.0f, 200.0f)}),
    cue_rows::cue(60, 160000, 164023, {cue_rows::draw(35, 100.0f, 0.0f), cue_rows::sparkles(),
                                       cue_rows::withX(CueX::Slide, cue_rows::draw(37, 0.0f, 200.0f))}),
    cue_rows::cue(61, 164023, 164800, {cue_rows::scatter(35, 77.0f, 100.0f, 0.0f),
                                       cue_rows::draw(37, 398.0f, 200.0f)}),
    cue_rows::cue(62, 164800, 165000, {cue_rows::draw(37, 398.0f, 200.0f)}),
    cue_rows::cue(63, 165000, 167000, {cue_rows::morph(43, 42, 2000.0f, 0.0f, 490.0f),
                                       cue_rows::morph(43, 42, 2000.0f, 100.0f, 490.0f),
                                       cue_rows::morph(43, 42, 2000.0f, 250.0f, 490.0f),
                                       cue_rows::morph(43, 42, 2000.0f, 320.0f, 490.0f),
                                       cue_rows::morph(43, 42, 2000.0f, 650.0f, 490.0f),
                                       cue_rows::morph(43, 42, 2000.0f, 520.0f, 490.0f),
                                       cue_rows::morph(43, 42, 2000.0f, 430.0f, 490.0f)}),
    cue_rows::cue(64, 167000, 169377, {cue_rows::morph(42, 10, 2000.0f, 0.0f, 490.0f),
                                       cue_rows::morph(42, 10, 2000.0f, 100.0f, 490.0f),
                                       cue_rows::morph(42, 10, 2000.0f, 250.0f, 490.0f),
                                       cue_rows::morph(42, 10, 2000.0f, 320.0f, 490.0f),
                                       cue_rows::morph(42, 10, 2000.0f, 650.0f, 490.0f),
                                       cue_rows::morph(42, 10, 2000.0f, 520.0f, 490.0f),
                                       cue_rows::morph(42, 10, 2000.0f, 430.0f, 490.0f)}),
    // From about 169 s: plain drawings, then frame 20 held to the end.
    cue_rows::cue(65, 169377, 172799, {cue_rows::draw(41, 0.0f, 0.0f)}),
    cue_rows::cue(66, 172799, 174939, {cue_rows::draw(11, 100.0f, 100.0f)}),
    cue_rows::cue(67, 174939, 176640, {cue_rows::draw(12, 100.0f, 100.0f)}),
    cue_rows::cue(68, 176640, 178612, {cue_rows::draw(13, 10.0f, 400.0f)}),
    cue_rows::cue(69, 178612, 180480, {cue_rows::draw(14, 100.0f, 100.0f)}),
    cue_rows::cue(70, 180480, 182401, {cue_rows::draw(15, 10.0f, 100.0f)}),
    cue_rows::cue(71, 182401, 184421, {cue_rows::draw(16, 100.0f, 300.0f)}),
    cue_rows::cue(72, 184421, 186241, {cue_rows::draw(17, 100.0f, 100.0f)}),
    cue_rows::cue(73, 186241, 188237, {cue_rows::draw(18, 100.0f, 400.0f)}),
    cue_rows::cue(74, 188237, 190000, {cue_rows::draw(19, 0.0f, 100.0f)}),
    cue_rows::cue(75, 190000, 191974, {cue_rows::draw(50, 100.0f, 300.0f)}),
    cue_rows::openCue(76, 191974, {cue_rows::draw(20, 100.0f, 100.0f)}),
};
// clang-format on

// --- Checks of the table's own consistency, made by the compiler -------------

namespace cue_rows {

constexpr bool tableIsConsistent() {
    for (int i = 0; i < CUE_COUNT; ++i) {
        const Cue &q = CUE_SCHEDULE[i];
        if (q.number != i + 1 || q.callCount < 1 || q.callCount > CUE_CALLS_MAX) {
            return false;
        }
        if (q.bounded != (i + 1 < CUE_COUNT) || (q.bounded && q.lower >= q.upper)) {
            return false;
        }
        // One t per cue: every call that takes a fraction shares the divisor.
        float divisor = 0.0f;
        for (int k = 0; k < q.callCount; ++k) {
            const CueCall &c = q.calls[k];
            if (c.parameter != CueParameter::Fraction) {
                continue;
            }
            if (c.divisor <= 0.0f || (divisor != 0.0f && c.divisor != divisor)) {
                return false;
            }
            divisor = c.divisor;
        }
    }
    return true;
}

static_assert(tableIsConsistent(), "cue table: numbering, bounds or shared divisor broken");

} // namespace cue_rows
