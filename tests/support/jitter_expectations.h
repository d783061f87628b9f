// jitter_expectations.h - the vertices a jittered drawing must produce, worked
// out in the test from nominal endpoint positions and a copy of the seeded
// random stream, never by calling the drawing code.
#pragma once

#include "gl_recorder.h"
#include "line_art_model.h"
#include "random_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

// Appends the five jittered copies of one segment placed at `nominal`, taking
// the stream's next 20 values from `random`: per copy, the first endpoint's x
// and y amount, then the second's, each drand48() * 10 added in double.
inline void appendJitteredCopies(RandomStream &random, const LineSegment &nominal,
                                 std::vector<GlVertex> &vertices) {
    for (int pass = 0; pass < 5; ++pass) {
        const double jx1 = random.next() * 10.0;
        const double jy1 = random.next() * 10.0;
        vertices.push_back(
            {static_cast<float>(nominal.x1 + jx1), static_cast<float>(nominal.y1 + jy1)});
        const double jx2 = random.next() * 10.0;
        const double jy2 = random.next() * 10.0;
        vertices.push_back(
            {static_cast<float>(nominal.x2 + jx2), static_cast<float>(nominal.y2 + jy2)});
    }
}

// The vertices that five jittered copies of each nominal segment must give.
inline std::vector<GlVertex> jitteredVertices(RandomStream &random,
                                              const std::vector<LineSegment> &nominal) {
    std::vector<GlVertex> vertices;
    for (const LineSegment &s : nominal) {
        appendJitteredCopies(random, s, vertices);
    }
    return vertices;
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
