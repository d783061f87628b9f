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
//   A cue's calls are calls[0 .. callCount-1], made in that order. A cue
//   whose calls take a fraction has its divisor D in `divisor`; every such
//   call of the cue gets the same t = float(elapsed - lower) / D, unclamped
//   (the drawing operations clamp it). A cue without such a call has
//   divisor NO_DIVISOR.
//
//   A call names its operation, its frame indices (`frame` is the frame drawn,
//   or the morph's source, or the ping-pong's first frame; `target` is the
//   morph's target or the ping-pong's second frame, NO_FRAME otherwise; the
//   sparkle field names no frame), its offset and its parameter:
//     xKind Fixed: x is the constant `x`.
//     xKind Pan:   x = (elapsed - PAN_ORIGIN) / PAN_STEP_MS, unsigned integer
//                  division, then converted to float (`x` is unused).
//     xKind Slide: x = SLIDE_START_X - (elapsed - SLIDE_ORIGIN) / SLIDE_STEP_MS,
//                  integer division first (`x` is unused).
//     parameter Fraction:     the cue's t.
//     parameter FixedScale:   the constant `scale`.
//     parameter GrowingScale: float(1 + (elapsed - GROWING_SCALE_ORIGIN) /
//                             GROWING_SCALE_MS), computed in double.
//     parameter PingPong:     time = elapsed - lower (unsigned), period `period`.
//     parameter Sparkle:      the rectangle and density in `sparkle`.
//     parameter None:         drawFrame takes nothing more.
//   cueCallX and cueCallScale (cue_schedule.h) compute the offsets and factors
//   that move with the time. The shape of these records is stable; tests walk
//   them to learn which frame is drawn where and which frames are morphed into
//   which.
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
    float scale = 0.0f;                                      // FixedScale
    uint32_t period = 0;                                     // PingPong
    CueSparkleArea sparkle = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}; // Sparkle
};

// The most calls any one cue makes.
inline constexpr int CUE_CALLS_MAX = 7;

struct Cue {
    int number = 0;
    uint32_t lower = 0;
    uint32_t upper = 0;   // ignored when !bounded
    bool bounded = true;  // false: holds for every elapsed above lower
    float divisor = 0.0f; // D of the cue's fraction, NO_DIVISOR when none
    int callCount = 0;
    CueCall calls[CUE_CALLS_MAX] = {};
};

inline constexpr int CUE_COUNT = 76;

// `frame`/`target` of a call that names no such frame.
inline constexpr int NO_FRAME = -1;

// `divisor` of a cue none of whose calls takes a fraction.
inline constexpr float NO_DIVISOR = 0.0f;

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

// An x offset: a constant, or the pan or the slide, which move with the time.
struct XOffset {
    CueX kind;
    float value;
    constexpr XOffset(float constant) : kind(CueX::Fixed), value(constant) {}
    constexpr XOffset(CueX moving) : kind(moving), value(0.0f) {}
};
inline constexpr XOffset PAN{CueX::Pan};
inline constexpr XOffset SLIDE{CueX::Slide};

constexpr CueCall placed(CueOperation operation, int frame, int target, XOffset x, float y,
                         CueParameter parameter) {
    CueCall c{};
    c.operation = operation;
    c.frame = frame;
    c.target = target;
    c.xKind = x.kind;
    c.x = x.value;
    c.y = y;
    c.parameter = parameter;
    return c;
}

constexpr CueCall draw(int frame, XOffset x, float y) {
    return placed(CueOperation::DrawFrame, frame, NO_FRAME, x, y, CueParameter::None);
}

constexpr CueCall morph(int source, int target, XOffset x, float y) {
    return placed(CueOperation::MorphFrames, source, target, x, y, CueParameter::Fraction);
}

constexpr CueCall arc(int source, int target, XOffset x, float y) {
    return placed(CueOperation::ArcMorph, source, target, x, y, CueParameter::Fraction);
}

constexpr CueCall scatter(int frame, XOffset x, float y) {
    return placed(CueOperation::ScatterFrame, frame, NO_FRAME, x, y, CueParameter::Fraction);
}

constexpr CueCall pingPong(int first, int second, uint32_t period, XOffset x, float y) {
    CueCall c = placed(CueOperation::PingPongMorph, first, second, x, y, CueParameter::PingPong);
    c.period = period;
    return c;
}

constexpr CueCall scale(int frame, float factor, XOffset x, float y) {
    CueCall c = placed(CueOperation::ScaleFrame, frame, NO_FRAME, x, y, CueParameter::FixedScale);
    c.scale = factor;
    return c;
}

constexpr CueCall growingScale(int frame, XOffset x, float y) {
    return placed(CueOperation::ScaleFrame, frame, NO_FRAME, x, y, CueParameter::GrowingScale);
}

// The sparkle field's rectangle and density, the same wherever it shows.
constexpr CueCall sparkles() {
    CueCall c =
        placed(CueOperation::SparkleField, NO_FRAME, NO_FRAME, 0.0f, 0.0f, CueParameter::Sparkle);
    c.sparkle = {347.0f, 53.0f, 455.0f, 115.0f, 0.2f};
    return c;
}

constexpr Cue cue(int number, uint32_t lower, uint32_t upper, float divisor,
                  std::initializer_list<CueCall> calls) {
    Cue q{};
    q.number = number;
    q.lower = lower;
    q.upper = upper;
    q.bounded = true;
    q.divisor = divisor;
    for (const CueCall &c : calls) {
        q.calls[q.callCount] = c;
        ++q.callCount;
    }
    return q;
}

// The x a row of cueAtEachX writes in its call: a placeholder that each x of
// the row's list replaces. A 0 in the list is a real x.
inline constexpr float EACH_X = 0.0f;

// A cue whose calls are one call repeated at each of the x offsets `xs`, in
// that order; the call's own x (EACH_X) is replaced.
constexpr Cue cueAtEachX(int number, uint32_t lower, uint32_t upper, float divisor, CueCall call,
                         std::initializer_list<float> xs) {
    Cue q = cue(number, lower, upper, divisor, {});
    for (const float x : xs) {
        call.x = x;
        q.calls[q.callCount] = call;
        ++q.callCount;
    }
    return q;
}

// The last cue: no upper bound.
constexpr Cue openCue(int number, uint32_t lower, float divisor,
                      std::initializer_list<CueCall> calls) {
    Cue q = cue(number, lower, 0, divisor, calls);
    q.bounded = false;
    return q;
}

// Readable names for the table's columns.
inline constexpr float NONE = NO_DIVISOR;

// --- The schedule ----------------------------------------------------------------
//
// Columns: cue number, lower bound, upper bound (ms, both excluded), the
// divisor D of the cue's fraction t (NONE where no call takes one), then the
// calls in the order they are made, each as
//   draw(frame, x, y)                 morph(source, target, x, y)
//   arc(source, target, x, y)         pingPong(first, second, period, x, y)
//   scale(frame, factor, x, y)        growingScale(frame, x, y)
//   scatter(frame, x, y)              sparkles()
// with x a constant, PAN or SLIDE. A row of cueAtEachX makes its one call,
// written with x = EACH_X, at each x of the list that ends it, in that order.

// clang-format off
inline constexpr Cue TABLE[CUE_COUNT] = {
    // Until 30 s: a linear morph, then arc morphs, at (0, 0).
    cue( 1,      0,   4100, 3900, {morph( 0,  1, 0, 0)}),
    cue( 2,   4100,   7800,  200, {arc(   1,  2, 0, 0)}),
    cue( 3,   7800,  11800,  200, {arc(   2,  3, 0, 0)}),
    cue( 4,  11800,  15566,  200, {arc(   3,  4, 0, 0)}),
    cue( 5,  15566,  19446,  234, {arc(   4,  5, 0, 0)}),
    cue( 6,  19446,  23331,  254, {arc(   5, 25, 0, 0)}),
    cue( 7,  23331,  27117,  169, {arc(  25, 26, 0, 0)}),
    cue( 8,  27117,  30000,  183, {arc(  26, 45, 0, 0)}),
    // From 31 s: frames 6 to 10 along y = 490.
    cue( 9,  31024,  31804,  476, {morph( 6,  7,   0, 490)}),
    cue(10,  31804,  33070,  496, {morph( 7,  8,   0, 490)}),
    cue(11,  33070,  33763,  500, {morph( 8,  9,   0, 490)}),
    cue(12,  33763,  65000,  237, {morph( 9, 10,   0, 490)}),
    cue(13,  34912,  35681,  488, {morph( 6,  7, 100, 490)}),
    cue(14,  35681,  36912,  419, {morph( 7,  8, 100, 490)}),
    cue(15,  36912,  37626,  488, {morph( 8,  9, 100, 490)}),
    cue(16,  37626,  65000,  374, {morph( 9, 10, 100, 490)}),
    cueAtEachX(17, 38795, 39594, 505, morph(6,  7, EACH_X, 490), {250, 320, 650, 520}),
    cueAtEachX(18, 39594, 40728, 496, morph(7,  8, EACH_X, 490), {250, 320, 650, 520}),
    cueAtEachX(19, 40728, 41415, 472, morph(8,  9, EACH_X, 490), {250, 320, 650, 520}),
    cueAtEachX(20, 41415, 65000, 285, morph(9, 10, EACH_X, 490), {250, 320, 650, 520}),
    cue(21,  42641,  43407,  459, {morph( 6,  7, 430, 490)}),
    cue(22,  43407,  44592,  500, {morph( 7,  8, 430, 490)}),
    cue(23,  44592,  45327,  488, {morph( 8,  9, 430, 490)}),
    cue(24,  45327,  65000,  273, {morph( 9, 10, 430, 490)}),
    // From 46 s: frames 31 to 34 at an x that pans to the right.
    cue(25,  46000,  50308, NONE, {pingPong(31, 32, 60, PAN, 200)}),
    cue(26,  50308,  57000, 6692, {morph(   32, 33,     PAN, 180)}),
    cue(27,  57000,  65000, NONE, {pingPong(33, 34, 40, PAN, 200)}),
    // From 65 s: drawings and morphs at (0, 0), frame 36 scaled in steps.
    cue(28,  65000,  69389, NONE, {draw(  44,     0, 0)}),
    cue(29,  69389,  77075, 2611, {morph( 44, 39, 0, 0)}),
    cue(30,  77075,  89140, 1925, {morph( 39, 46, 0, 0)}),
    cue(31,  80968,  84855, 1032, {morph( 56, 47, 0, 0), morph(55, 48, 0, 0)}),
    cue(32,  84855,  89000, 2145, {morph( 47, 49, 0, 0), morph(48, 40, 0, 0)}),
    cue(33,  89140,  92575, NONE, {draw(  52,     0, 0)}),
    cue(34,  92575,  96271, 2425, {morph( 52, 57, 0, 0)}),
    cue(35,  96271, 100275, 1729, {morph( 57, 51, 0, 0)}),
    cue(36, 100275, 107949, 3725, {morph( 51, 36, 0, 0)}),
    cue(37, 107949, 108725, NONE, {scale( 36, 1.2f, 400, 300)}),
    cue(38, 108725, 109823, NONE, {scale( 36, 1.6f, 400, 300)}),
    cue(39, 109823, 110611, NONE, {scale( 36, 2.0f, 400, 300)}),
    cue(40, 110611, 111711, NONE, {scale( 36, 1.0f, 400, 300)}),
    cue(41, 111711, 113656, NONE, {draw(  21,     300,  50)}),
    cue(42, 113656, 115782, 1344, {morph( 21, 22, 300,  50)}),
    cue(43, 115782, 119937, NONE, {growingScale(22, 432, 310)}),
    cue(44, 119937, 126083, NONE, {pingPong(23, 24, 1000, 0, 0)}),
    // From 126 s: frame 35 with the sparkle field, frames 27 to 30 brought in
    // from far off the canvas, seven-fold morphs, the slide and the scatter.
    cue(45, 126083, 128000, NONE, {draw(35, 100, 0), sparkles()}),
    cue(46, 127070, 127095, NONE, {draw(38,   0, 125)}),
    cue(47, 128000, 129000, 1000, {morph(27, 28, -1400, -1000)}),
    cue(48, 129000, 130000, 1000, {morph(28, 29, -1400, -1000)}),
    cue(49, 130000, 131000, 1000, {morph(29, 30, -1400, -1000)}),
    cue(50, 131000, 133000, NONE, {pingPong(30, 29, 1000, -1400, -1000)}),
    cue(51, 133000, 135000, NONE, {draw(35, 100, 0), sparkles()}),
    cue(52, 134780, 134800, NONE, {draw(38,   0, 125)}),
    cueAtEachX(53, 135000, 138622, 3000, morph(10, 42, EACH_X, 490), {0, 100, 250, 320, 650, 520, 430}),
    cueAtEachX(54, 138622, 140000,  378, morph(42, 43, EACH_X, 490), {0, 100, 250, 320, 650, 520, 430}),
    cue(55, 140000, 143000, NONE, {draw(35, 100, 0), sparkles()}),
    cue(56, 142390, 142430, NONE, {draw(38,   0, 125)}),
    cue(57, 143000, 145000, NONE, {draw(59,   0,   0)}),
    cue(58, 145000, 157780, NONE, {pingPong(53, 54, 40, 0, 0)}),
    cue(59, 157780, 160000, NONE, {draw(37, 200, 200)}),
    cue(60, 160000, 164023, NONE, {draw(35, 100, 0), sparkles(), draw(37, SLIDE, 200)}),
    cue(61, 164023, 164800,   77, {scatter(35, 100, 0), draw(37, 398, 200)}),
    cue(62, 164800, 165000, NONE, {draw(37, 398, 200)}),
    cueAtEachX(63, 165000, 167000, 2000, morph(43, 42, EACH_X, 490), {0, 100, 250, 320, 650, 520, 430}),
    cueAtEachX(64, 167000, 169377, 2000, morph(42, 10, EACH_X, 490), {0, 100, 250, 320, 650, 520, 430}),
    // From about 169 s: plain drawings, then frame 20 held to the end.
    cue(65, 169377, 172799, NONE, {draw(41,   0,   0)}),
    cue(66, 172799, 174939, NONE, {draw(11, 100, 100)}),
    cue(67, 174939, 176640, NONE, {draw(12, 100, 100)}),
    cue(68, 176640, 178612, NONE, {draw(13,  10, 400)}),
    cue(69, 178612, 180480, NONE, {draw(14, 100, 100)}),
    cue(70, 180480, 182401, NONE, {draw(15,  10, 100)}),
    cue(71, 182401, 184421, NONE, {draw(16, 100, 300)}),
    cue(72, 184421, 186241, NONE, {draw(17, 100, 100)}),
    cue(73, 186241, 188237, NONE, {draw(18, 100, 400)}),
    cue(74, 188237, 190000, NONE, {draw(19,   0, 100)}),
    cue(75, 190000, 191974, NONE, {draw(50, 100, 300)}),
    openCue(76, 191974,     NONE, {draw(20, 100, 100)}),
};
// clang-format on

// --- Checks of the table's own consistency, made by the compiler -------------

constexpr bool tableIsConsistent() {
    for (int i = 0; i < CUE_COUNT; ++i) {
        const Cue &q = TABLE[i];
        if (q.number != i + 1 || q.callCount < 1 || q.callCount > CUE_CALLS_MAX) {
            return false;
        }
        if (q.bounded != (i + 1 < CUE_COUNT) || (q.bounded && q.lower >= q.upper)) {
            return false;
        }
        // A divisor exactly where some call takes the cue's fraction.
        bool takesFraction = false;
        for (int k = 0; k < q.callCount; ++k) {
            takesFraction = takesFraction || q.calls[k].parameter == CueParameter::Fraction;
        }
        if (takesFraction != (q.divisor > 0.0f) || q.divisor < 0.0f) {
            return false;
        }
    }
    return true;
}

static_assert(tableIsConsistent(), "cue table: numbering, bounds or divisors broken");

} // namespace cue_rows

inline constexpr const Cue (&CUE_SCHEDULE)[CUE_COUNT] = cue_rows::TABLE;
