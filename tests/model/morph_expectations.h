// morph_expectations.h - what the morph tests expect a call to draw, worked out
// here from nominal segment positions and a copy of the seeded random stream.
#pragma once

#include "gl_recorder.h"
#include "line_art_model.h"
#include "random_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The vertices that five jittered copies of each nominal segment must give,
// drawing the stream's next values from `random` (a copy of the seeded one).
inline std::vector<GlVertex> jitteredVertices(RandomStream &random,
                                              const std::vector<LineSegment> &nominal) {
    std::vector<GlVertex> vertices;
    for (const LineSegment &s : nominal) {
        for (int pass = 0; pass < 5; ++pass) {
            const double jx1 = random.next() * 10.0;
            const double jy1 = random.next() * 10.0;
            vertices.push_back({static_cast<float>(s.x1 + jx1), static_cast<float>(s.y1 + jy1)});
            const double jx2 = random.next() * 10.0;
            const double jy2 = random.next() * 10.0;
            vertices.push_back({static_cast<float>(s.x2 + jx2), static_cast<float>(s.y2 + jy2)});
        }
    }
    return vertices;
}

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

// Every recorded vertex lies within `tolerance` of the wanted one (0: equal).
inline void expectVertices(const std::vector<GlVertex> &want, float tolerance) {
    const std::vector<GlVertex> got = recordedVertices();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_TRUE(std::isfinite(got[i].x) && std::isfinite(got[i].y)) << "vertex " << i;
        if (tolerance == 0.0f) {
            EXPECT_EQ(got[i].x, want[i].x) << "vertex " << i;
            EXPECT_EQ(got[i].y, want[i].y) << "vertex " << i;
        } else {
            EXPECT_NEAR(got[i].x, want[i].x, tolerance) << "vertex " << i;
            EXPECT_NEAR(got[i].y, want[i].y, tolerance) << "vertex " << i;
        }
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
