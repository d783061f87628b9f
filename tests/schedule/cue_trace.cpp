// cue_trace - writes, as text, every drawing call that runCueSchedule makes at a
// fixed set of elapsed times, so that a committed copy of its output pins every
// cue: its bounds, its calls and their order, and every argument bit for bit.
//
//   cue_trace [OUTPUT]     (standard output when no file is named)
//
// The times: for every cue, each bound and the millisecond just inside it (the
// last cue, which has no upper bound, at a few large values up to the top of
// the counter); where a cue's fraction reaches 1 and the millisecond after; and
// inside points of the pan, the slide, the growing scale and the ping-pong
// times. Each time is written once, in increasing order, as one block:
//
//   at 46100 ms: 8 calls
//     morphFrames(model, source=9, target=10, t=52.0548515 (0x1.a07056p+5), x=0, y=490)
//     ...
//
// Calls are listed in the order they were made, with the operation's own
// parameter order. Floats are written with 9 significant digits, which reads
// back as the same float; a value that is not a whole number also has its
// exact hex form beside it. The schedule is handed one fixed model, and each
// call shows "model" when it got that very pointer, "null model" or
// "other model" otherwise; sparkleField takes none.
#include "cue_schedule.h"
#include "cue_table.h"
#include "drawing_recorder.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Stands for the loaded model; never read, only compared.
const LineArtModel kTraceModel = {60, 0, nullptr};

// Inside points of the computed arguments, beyond the bounds that every cue
// contributes: the pan of cues 25 to 27, the ping-pong times of cues 25, 27,
// 44, 50 and 58 (a period in, one past it, and further on), the growing scale
// of cue 43, the slide of cue 60 and the open end of cue 76.
constexpr uint32_t kInsidePoints[] = {
    // pan, and cue 25's ping-pong time (period 60)
    46030, 46060, 46061, 46099, 46100, 48000, 50309, 53654, 57001, 64999,
    // cue 27's ping-pong time (period 40)
    57040, 57041, 61000,
    // growing scale
    115783, 115840, 117859, 119936,
    // cue 44's ping-pong time (period 1000)
    120937, 120938, 123000,
    // cue 50's ping-pong time (period 1000)
    132000, 132001, 132500,
    // cue 58's ping-pong time (period 40)
    145040, 145041, 151390,
    // slide
    160001, 160009, 160010, 160011, 162000, 164019, 164020, 164022,
    // the last cue, held to the top of the counter
    200000, 3600000, 2147483647u, 2147483648u, 4294967294u, 4294967295u};

std::vector<uint32_t> traceTimes() {
    std::set<uint32_t> times(std::begin(kInsidePoints), std::end(kInsidePoints));
    for (const Cue &cue : CUE_SCHEDULE) {
        times.insert(cue.lower);
        times.insert(cue.lower + 1);
        if (cue.bounded) {
            times.insert(cue.upper - 1);
            times.insert(cue.upper);
        }
        if (cue.divisor != NO_DIVISOR) {
            // Where t reaches 1, and the first millisecond past it.
            const uint32_t whole = cue.lower + static_cast<uint32_t>(cue.divisor);
            times.insert(whole);
            times.insert(whole + 1);
        }
    }
    return {times.begin(), times.end()};
}

std::string number(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    std::string written = text;
    if (value != std::trunc(value)) {
        std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
        written += " (";
        written += text;
        written += ")";
    }
    return written;
}

std::string model(const LineArtModel *given) {
    if (given == &kTraceModel) {
        return "model";
    }
    return given == nullptr ? "null model" : "other model";
}

std::string frames(const DrawingCall &c, const char *first, const char *second) {
    return std::string(first) + "=" + std::to_string(c.frame) + ", " + second + "=" +
           std::to_string(c.target);
}

std::string offset(const DrawingCall &c) {
    return "x=" + number(c.x) + ", y=" + number(c.y);
}

std::string describe(const DrawingCall &c) {
    switch (c.operation) {
    case DrawingOperation::DrawFrame:
        return "drawFrame(" + model(c.model) + ", frame=" + std::to_string(c.frame) + ", " +
               offset(c) + ")";
    case DrawingOperation::MorphFrames:
        return "morphFrames(" + model(c.model) + ", " + frames(c, "source", "target") +
               ", t=" + number(c.t) + ", " + offset(c) + ")";
    case DrawingOperation::PingPongMorph:
        return "pingPongMorph(" + model(c.model) + ", " + frames(c, "first", "second") +
               ", time=" + std::to_string(c.time) + ", period=" + std::to_string(c.period) + ", " +
               offset(c) + ")";
    case DrawingOperation::ArcMorph:
        return "arcMorph(" + model(c.model) + ", " + frames(c, "source", "target") +
               ", t=" + number(c.t) + ", " + offset(c) + ")";
    case DrawingOperation::ScaleFrame:
        return "scaleFrame(" + model(c.model) + ", frame=" + std::to_string(c.frame) + ", " +
               offset(c) + ", scale=" + number(c.scale) + ")";
    case DrawingOperation::ScatterFrame:
        return "scatterFrame(" + model(c.model) + ", frame=" + std::to_string(c.frame) + ", " +
               offset(c) + ", t=" + number(c.t) + ")";
    case DrawingOperation::SparkleField:
        return "sparkleField(x1=" + number(c.x1) + ", y1=" + number(c.y1) + ", x2=" + number(c.x2) +
               ", y2=" + number(c.y2) + ", density=" + number(c.density) + ")";
    }
    return "unknown operation";
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [OUTPUT]\n", argv[0]);
        return 2;
    }
    std::FILE *out = argc == 2 ? std::fopen(argv[1], "w") : stdout;
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "# Every drawing call of runCueSchedule at each listed elapsed time, in\n"
                      "# call order (written by cue_trace; see cue_trace.cpp for the format).\n");
    for (const uint32_t elapsed : traceTimes()) {
        clearDrawingCalls();
        runCueSchedule(&kTraceModel, elapsed);
        const std::vector<DrawingCall> &calls = drawingCalls();
        if (calls.empty()) {
            std::fprintf(out, "at %u ms: no calls\n", static_cast<unsigned>(elapsed));
            continue;
        }
        std::fprintf(out, "at %u ms: %zu call%s\n", static_cast<unsigned>(elapsed), calls.size(),
                     calls.size() == 1 ? "" : "s");
        for (const DrawingCall &call : calls) {
            std::fprintf(out, "  %s\n", describe(call).c_str());
        }
    }
    const bool written = std::fflush(out) == 0 && std::ferror(out) == 0;
    if (out != stdout && std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    if (!written) {
        std::fprintf(stderr, "cue_trace: could not write the trace\n");
        return 1;
    }
    return 0;
}
