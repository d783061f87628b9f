// What the cue schedule costs with the real drawing operations and the GL
// calls going to a sink, beside the floor that no implementation can go
// under: 20 drand48 values and 10 glVertex2f calls per segment drawn.
//
//   bench_cue_schedule [--benchmark_repetitions=5 ...]
//
// WholeDemo runs the schedule at every 10 ms from 0 to 195 s; the Heaviest
// benchmarks repeat the single moment that draws the most segments, and the
// Slowest ones the single moment that took longest when surveyed. Each has a
// Floor twin doing only the work every segment must do (20 drand48 values and
// 10 vertices) for the same number of segments.
// Counters: `frame` is the time per frame, `segment` the time per segment.
#include "cue_schedule.h"
#include "demo_model.h"
#include "gl_sink.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr uint32_t STEP_MS = 10;
constexpr uint32_t END_MS = 195000;
constexpr uint32_t FRAMES = END_MS / STEP_MS + 1;

struct Survey {
    const LineArtModel *model;
    uint64_t wholeDemoSegments; // over every frame of the sweep
    uint32_t heaviest;          // the moment drawing the most segments
    uint64_t heaviestSegments;
    uint32_t slowest; // the moment that took longest
    uint64_t slowestSegments;
};

uint64_t segmentsDrawn(const LineArtModel *model, uint32_t elapsed) {
    const uint64_t before = glSinkLineVertices();
    runCueSchedule(model, elapsed);
    return (glSinkLineVertices() - before) / 10;
}

// One pass over the demo to learn how much each frame draws and how long it
// takes (the shortest of three tries, to keep out interruptions).
const Survey &survey() {
    static const Survey result = [] {
        Survey s{&demoModel(QUILLMERE_DEMO_MODEL), 0, 0, 0, 0, 0};
        std::chrono::nanoseconds slowestTime{0};
        for (uint32_t elapsed = 0; elapsed <= END_MS; elapsed += STEP_MS) {
            const uint64_t segments = segmentsDrawn(s.model, elapsed);
            s.wholeDemoSegments += segments;
            if (segments > s.heaviestSegments) {
                s.heaviest = elapsed;
                s.heaviestSegments = segments;
            }
            auto best = std::chrono::nanoseconds::max();
            for (int attempt = 0; attempt < 3; ++attempt) {
                const auto start = std::chrono::steady_clock::now();
                runCueSchedule(s.model, elapsed);
                const auto took = std::chrono::steady_clock::now() - start;
                best = std::min(best, std::chrono::duration_cast<std::chrono::nanoseconds>(took));
            }
            if (best > slowestTime) {
                slowestTime = best;
                s.slowest = elapsed;
                s.slowestSegments = segments;
            }
        }
        return s;
    }();
    return result;
}

// The work every one of `segments` segments must do, and nothing else: five
// copies of each, two vertices per copy, each vertex moved by two drand48
// values.
void segmentFloorWork(uint64_t segments) {
    glBegin(GL_LINES);
    for (uint64_t i = 0; i < segments; ++i) {
        for (int pass = 0; pass < 5; ++pass) {
            const double jx1 = drand48() * 10.0;
            const double jy1 = drand48() * 10.0;
            glVertex2f(static_cast<float>(100.0 + jx1), static_cast<float>(200.0 + jy1));
            const double jx2 = drand48() * 10.0;
            const double jy2 = drand48() * 10.0;
            glVertex2f(static_cast<float>(300.0 + jx2), static_cast<float>(400.0 + jy2));
        }
    }
    glEnd();
}

void setCounters(benchmark::State &state, double frames, uint64_t segments,
                 const std::string &label) {
    using benchmark::Counter;
    state.counters["frame"] =
        Counter(frames, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["segment"] = Counter(static_cast<double>(segments),
                                        Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["segments"] = static_cast<double>(segments) / frames;
    state.SetLabel(label);
}

void WholeDemo(benchmark::State &state) {
    const Survey &s = survey();
    for (auto _ : state) {
        for (uint32_t elapsed = 0; elapsed <= END_MS; elapsed += STEP_MS) {
            runCueSchedule(s.model, elapsed);
        }
    }
    setCounters(state, FRAMES, s.wholeDemoSegments, QUILLMERE_DEMO_MODEL);
}

void WholeDemoFloor(benchmark::State &state) {
    const Survey &s = survey();
    for (auto _ : state) {
        segmentFloorWork(s.wholeDemoSegments);
    }
    setCounters(state, FRAMES, s.wholeDemoSegments, "the work every segment must do, alone");
}

// One moment of the demo, repeated: its time and how many segments it draws.
struct Moment {
    uint32_t elapsed;
    uint64_t segments;
};

Moment heaviestMoment() {
    return {survey().heaviest, survey().heaviestSegments};
}
Moment slowestMoment() {
    return {survey().slowest, survey().slowestSegments};
}

void Schedule(benchmark::State &state, Moment (*pick)()) {
    const Moment moment = pick();
    for (auto _ : state) {
        runCueSchedule(survey().model, moment.elapsed);
    }
    setCounters(state, 1, moment.segments, "at " + std::to_string(moment.elapsed) + " ms");
}

void Floor(benchmark::State &state, Moment (*pick)()) {
    const Moment moment = pick();
    for (auto _ : state) {
        segmentFloorWork(moment.segments);
    }
    setCounters(state, 1, moment.segments, "the work every segment must do, alone");
}

BENCHMARK(WholeDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeDemoFloor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Schedule, Heaviest, heaviestMoment)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, Heaviest, heaviestMoment)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Schedule, Slowest, slowestMoment)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, Slowest, slowestMoment)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
