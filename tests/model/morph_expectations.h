// morph_expectations.h - what the morph tests expect a call to draw, worked out
// here from nominal segment positions and a copy of the seeded random stream.
#pragma once

#include "gl_recorder.h"
#include "jitter_expectations.h"
#include "line_art_model.h"
#include "random_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The straight-line blend of two segments by `fraction`, moved by (x, y).
inline LineSegment blendSegments(const LineSegment &from, const LineSegment &to, double fraction,
                                 double x = 0, double y = 0) {
    return {from.x1 + (to.x1 - from.x1) * fraction + x, from.y1 + (to.y1 - from.y1) * fraction + y,
            from.x2 + (to.x2 - from.x2) * fraction + x, from.y2 + (to.y2 - from.y2) * fraction + y};
}

// The recorded calls are one GL_LINES batch holding nothing but vertices.
inline void expectOneLineBatchOfVerticesOnly() {
    const std::vector<GlCall> &calls = glCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().kind, GlCallKind::Begin);
    EXPECT_EQ(calls.front().mode, static_cast<GLenum>(GL_LINES));
    EXPECT_EQ(calls.back().kind, GlCallKind::End);
    for (std::size_t i = 1; i + 1 < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, GlCallKind::Vertex) << "call " << i;
    }
}

// One call of the ping-pong morph and the morph it must draw: frame `from`
// toward frame `to` at `phase`, or nothing at all where `from` is -1.
struct PingPongStep {
    int first, second;
    uint32_t time, period;
    int from, to;
    double phase;
    bool noModel = false;
};

// Makes the call on a freshly seeded stream and checks the batch, the
// vertices (to within float rounding of the phase) and the draws.
inline void checkPingPongStep(const LineArtModel *model, const PingPongStep &step, float x,
                              float y) {
    clearGlCalls();
    RandomStream random({0x0bad, 0xcafe, 0x0042});
    RandomStream expected = random;
    pingPongMorph(step.noModel ? nullptr : model, step.first, step.second, step.time, step.period,
                  x, y);
    if (step.from < 0) {
        EXPECT_TRUE(glCalls().empty());
        EXPECT_EQ(random.drawsTakenSince(), 0);
        return;
    }
    expectOneLineBatchOfVerticesOnly();
    const LineFrame &from = model->frames[step.from];
    const LineFrame &to = model->frames[step.to];
    ASSERT_EQ(from.count, 1);
    ASSERT_EQ(to.count, 1);
    expectVertices(jitteredVertices(expected, {blendSegments(from.segments[0], to.segments[0],
                                                             step.phase, x, y)}),
                   1e-3f);
    EXPECT_EQ(random.drawsTakenSince(), 20);
}
