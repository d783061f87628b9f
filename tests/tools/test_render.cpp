// Rendering a score: frame counts, where hits land, section ends, silence,
// the level and the fade-out.
#include "audio_buffer.h"
#include "mastering.h"
#include "render_score.h"
#include "score_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Score parsed(const std::string &text) {
    Score score;
    ToolError error;
    EXPECT_TRUE(parseScoreText(text, score, error)) << error.line << ": " << error.message;
    return score;
}

double rmsDbOf(const StereoBuffer &b, size_t begin, size_t end) {
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) {
        sum += double(b.left[i]) * b.left[i] + double(b.right[i]) * b.right[i];
    }
    return 10.0 * std::log10(sum / (2.0 * double(end - begin)));
}

bool silentBetween(const StereoBuffer &b, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
        if (b.left[i] != 0.0f || b.right[i] != 0.0f) {
            return false;
        }
    }
    return true;
}

TEST(Render, FrameCountIsTheLengthRoundedToTheNearestFrame) {
    const struct {
        uint32_t ms;
        int rate;
    } cases[] = {{1, 22050}, {3, 44100}, {10, 22050}, {1000, 22050}, {197000, 44100}};
    for (const auto &c : cases) {
        const size_t expected = static_cast<size_t>(std::floor(c.ms * (c.rate / 1000.0) + 0.5));
        EXPECT_EQ(framesForMs(c.ms, c.rate), expected) << c.ms << " ms at " << c.rate;
        const Score score = parsed("length " + std::to_string(c.ms) + "\nsection 0 120\n");
        EXPECT_EQ(renderScore(score, c.rate).left.size(), expected) << c.ms << " ms at " << c.rate;
    }
}

// A kick on every half note at 120 bpm (a step is 125 ms): each hit starts
// exactly on its step, dies away within half a second, and the section that
// follows at 1300 ms cuts the third hit off.
TEST(Render, HitsStartOnTheirStepsAndStopAtTheSectionEnd) {
    const int rate = 22050;
    const Score score = parsed("length 2000\nsection 0 120\nkick x...\nsection 1300 120\n");
    const StereoBuffer b = renderScore(score, rate);
    auto at = [&](int ms) { return static_cast<size_t>(ms * rate / 1000); };
    for (int onset : {0, 500, 1000}) {
        EXPECT_NE(b.left[at(onset)], 0.0f) << "no hit at " << onset << " ms";
        if (onset > 0) {
            EXPECT_TRUE(silentBetween(b, at(onset) - 200, at(onset))) << "sound before " << onset;
        }
    }
    EXPECT_TRUE(silentBetween(b, at(1300), b.left.size()));
    EXPECT_FALSE(silentBetween(b, at(1200), at(1300)));
}

TEST(Render, ScoreOfEmptySectionsIsSilent) {
    const StereoBuffer b =
        renderScore(parsed("length 500\nsection 0 120\nsection 200 90\n"), 22050);
    EXPECT_TRUE(silentBetween(b, 0, b.left.size()));
}

// A soft pad, far from the limiter, comes out at exactly the score's level;
// a loud beat is held below the peak ceiling.
TEST(Render, MastersToTheLevelWithPeaksBelowTheCeiling) {
    const StereoBuffer soft =
        renderScore(parsed("length 3000\nlevel -24\nsection 0 120\npad a3+c4+e4 - - -\n"), 22050);
    EXPECT_NEAR(rmsDbOf(soft, 0, soft.left.size()), -24.0, 0.01);

    const StereoBuffer loud = renderScore(
        parsed("length 3000\nlevel -3\nsection 0 120\nkick 4 XXXX\nbass 4 a1 a2\n"), 22050);
    float peak = 0.0f;
    for (size_t i = 0; i < loud.left.size(); ++i) {
        peak = std::max({peak, std::fabs(loud.left[i]), std::fabs(loud.right[i])});
    }
    EXPECT_LE(peak, PEAK_CEILING);
    EXPECT_GT(peak, 0.9f * PEAK_CEILING); // pushed hard, the limiter is reached
}

TEST(Render, FadesOutOverTheLastMilliseconds) {
    const int rate = 22050;
    const StereoBuffer b = renderScore(parsed("length 2000\nfadeout 1000\nsection 0 120\npad "
                                              "a3+c4+e4 - - - - - - - - - - - - - - -\n"),
                                       rate);
    const size_t n = b.left.size();
    const double full = rmsDbOf(b, rate * 8 / 10, rate * 9 / 10);   // 0.8 to 0.9 s
    const double half = rmsDbOf(b, rate * 15 / 10, rate * 16 / 10); // 1.5 to 1.6 s: gain 0.5-0.4
    EXPECT_NEAR(half - full, 20.0 * std::log10(0.45), 1.5);
    EXPECT_LT(std::fabs(b.left[n - 1]), 1e-3f);
}

TEST(Render, SameScoreGivesSameSamples) {
    const Score score = parsed("length 1500\nsection 0 140\nsnare x.x.\nhat xoxx\nlead a4 - c5\n");
    const StereoBuffer a = renderScore(score, 22050);
    const StereoBuffer b = renderScore(score, 22050);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_NE(a.left, a.right); // the hat and the lead's echoes are panned
}

} // namespace
