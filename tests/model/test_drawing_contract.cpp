// What every line effect shares: nothing at all for a frame the model lacks,
// one empty batch for a frame without segments, and, in the two-frame morphs,
// the target drawn in place from a source without segments.
#include "gl_recorder.h"
#include "line_art_model.h"
#include "morph_expectations.h"
#include "random_stream.h"
#include "test_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One line effect, called so that `drawn` is the frame whose segments it
// draws and `other` the frame a two-frame morph starts from.
struct LineEffect {
    const char *name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*draw)(const LineArtModel *model, int drawn, int other);
    // True where `other` is really used; only then can a missing `other` be expected to stop the
    // drawing.
    bool startsFromAnotherFrame;
};

// The morphs take their source first, so their lambdas pass `other` before `drawn`. The
// single-frame effects ignore `other`.
const LineEffect kEffects[] = {
    {"drawFrame", [](const LineArtModel *m, int drawn, int) { drawFrame(m, drawn, 3, 4); }, false},
    {"morphFrames",
     [](const LineArtModel *m, int drawn, int other) { morphFrames(m, other, drawn, 0.5f, 0, 0); },
     true},
    {"arcMorph",
     [](const LineArtModel *m, int drawn, int other) { arcMorph(m, other, drawn, 0.5f, 0, 0); },
     true},
    {"pingPongMorph",
     [](const LineArtModel *m, int drawn, int other) {
         // The time must fall where the morph runs from its first frame toward its second. On the
         // way back the target would be `other`, and the tests below would look at the wrong
         // frame.
         pingPongMorph(m, other, drawn, 30, 60, 0, 0);
     },
     true},
    {"scaleFrame",
     [](const LineArtModel *m, int drawn, int) { scaleFrame(m, drawn, 400, 300, 1.5f); }, false},
    {"scatterFrame",
     [](const LineArtModel *m, int drawn, int) { scatterFrame(m, drawn, 100, 0, 0.5f); }, false},
};

class LineEffectTest : public ::testing::TestWithParam<LineEffect> {};

TEST_P(LineEffectTest, NoModelOrAFrameOutsideTheModelDrawsNothingAndTakesNoValue) {
    const TestModel model{{{0, 0, 1, 1}}, {{2, 2, 3, 3}}, {{4, 4, 5, 5}}};
    // With a null frame table, even a look at frame 0 would read through a null pointer, so the
    // count has to be checked first.
    const LineArtModel noFrames = {0, 0, nullptr};
    struct Case {
        const LineArtModel *model;
        int drawn, other;
    };
    // In the rows with a model `other` is the valid frame 2, so `drawn` alone is out of range:
    // just below, just past the last index 2, and very far past it.
    std::vector<Case> cases = {{nullptr, 1, 2},
                               {model.get(), -1, 2},
                               {model.get(), 3, 2},
                               {model.get(), 1 << 30, 2},
                               {&noFrames, 0, 0}};
    if (GetParam().startsFromAnotherFrame) {
        // Here `drawn` is valid and only the source is missing. A single-frame effect would
        // rightly draw frame 1, so it does not get these rows.
        cases.insert(cases.end(), {{model.get(), 1, -1}, {model.get(), 1, 3}});
    }
    for (const Case &c : cases) {
        RandomStream random;
        clearGlCalls();
        GetParam().draw(c.model, c.drawn, c.other);
        EXPECT_TRUE(glCalls().empty()) << "frames " << c.drawn << ", " << c.other;
        EXPECT_EQ(random.drawsTakenSince(), 0);
    }
}

TEST_P(LineEffectTest, FrameWithoutSegmentsGivesOneEmptyBatchAndTakesNoValue) {
    // A negative count must act like zero. The count is set directly because the loader turns a
    // negative count into an empty frame.
    for (const int32_t count : {0, -1, -100}) {
        TestModel model{{{0, 0, 1, 1}}, {{2, 2, 3, 3}}, {{4, 4, 5, 5}}};
        model.setCount(2, count);
        RandomStream random;
        clearGlCalls();
        // Frame 1, the source for the morphs, has a segment, so the empty batch can only come from
        // the target's count.
        GetParam().draw(model.get(), 2, 1);
        ASSERT_EQ(glCalls().size(), 2u) << "count " << count;
        EXPECT_EQ(glCalls()[0].kind, GlCallKind::Begin);
        EXPECT_EQ(glCalls()[0].mode, static_cast<GLenum>(GL_LINES));
        EXPECT_EQ(glCalls()[1].kind, GlCallKind::End);
        EXPECT_EQ(random.drawsTakenSince(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, LineEffectTest, ::testing::ValuesIn(kEffects),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(TwoFrameMorphs, SourceWithoutSegmentsLeavesTheTargetInPlace) {
    const std::vector<LineSegment> target = {{10, 20, 30, 40}, {-5, 7.5, 300, 2}};
    using Morph = void (*)(const LineArtModel *, int, int, float, float, float);
    // The explicit type gives both functions one common pointer type to loop over. The ping-pong
    // morph has other parameters and cannot join them.
    for (const Morph morph : {Morph{morphFrames}, Morph{arcMorph}}) {
        for (const int32_t count : {0, -2}) {
            TestModel model{{{1, 1, 2, 2}}, {target[0], target[1]}};
            model.setCount(0, count);
            RandomStream random;
            RandomStream expected = random;
            clearGlCalls();
            // Halfway is a telling fraction: a straight blend from the source's (1, 1) would start
            // at (5.5, 10.5) instead of the target's (10, 20).
            morph(model.get(), 0, 1, 0.5f, 0, 0);
            expectOneLineBatchOfVerticesOnly();
            expectVertices(jitteredVertices(expected, target), 0.0f);
            // Two target segments at 20 values each; the missing source segments cost no values.
            EXPECT_EQ(random.drawsTakenSince(), 40);
        }
    }
}

} // namespace
