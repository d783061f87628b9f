// The demo's soundtrack as the build makes it from data/soundtrack.score.
// Two renders of it are made by the CTest fixture before these tests run:
// FULL_TRACK_A and FULL_TRACK_B.
#include "decoded_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const DecodedTrack &fullTrack() {
    static const DecodedTrack track = decodeTrack(FULL_TRACK_A);
    return track;
}

size_t frameAt(double ms) {
    return static_cast<size_t>(ms * double(fullTrack().rate) / 1000.0);
}

class FullSoundtrack : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fullTrack().ok)
            << fullTrack().error << " (the soundtrack_full_render tests make it)";
    }
};

TEST_F(FullSoundtrack, StereoAtADemoRateLastingLongEnoughForTheClosingCard) {
    const DecodedTrack &t = fullTrack();
    EXPECT_TRUE(t.rate == 22050 || t.rate == 44100) << t.rate;
    EXPECT_EQ(t.channels, 2);
    EXPECT_EQ(static_cast<long long>(t.left.size()), t.frames);
    const double seconds = double(t.frames) / double(t.rate);
    EXPECT_GE(seconds, 195.0);
    EXPECT_LE(seconds, 200.0);
}

TEST_F(FullSoundtrack, LevelInTheWindowAndNoClipping) {
    const DecodedTrack &t = fullTrack();
    const double level = rmsDb(t, 0, t.left.size());
    EXPECT_GE(level, -16.0);
    EXPECT_LE(level, -12.0);
    EXPECT_LT(peakOf(t), 1.0f);
}

TEST_F(FullSoundtrack, TwoRendersAreIdentical) {
    const std::string a = readFileBytes(FULL_TRACK_A);
    const std::string b = readFileBytes(FULL_TRACK_B);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "renders differ: " << a.size() << " and " << b.size() << " bytes";
}

// Silent in the dark pause from 30000 to 31024 ms and nowhere else, apart
// from the fade at the very end.
TEST_F(FullSoundtrack, SoundsThroughoutExceptInThePause) {
    const DecodedTrack &t = fullTrack();
    EXPECT_LT(rmsDb(t, frameAt(30050), frameAt(30974)), -60.0);
    const double endMs = double(t.frames) * 1000.0 / double(t.rate);
    for (double ms = 0; ms + 500 <= endMs - 1500; ms += 500) {
        if (ms + 500 > 30000 && ms < 31024) {
            continue;
        }
        EXPECT_GT(rmsDb(t, frameAt(ms), frameAt(ms + 500)), -35.0) << "quiet from " << ms << " ms";
    }
}

// Where the pictures change, the music changes: across each boundary at
// least one of the low, mid and high bands moves by 4 dB or more. The
// windows stop short of the boundary and stay inside the one-second pause.
struct Change {
    double at;         // ms
    double beforeFrom; // the window before the change: [beforeFrom, at - 50)
    double afterTo;    // the window after it: [at + 50, afterTo)
};

void PrintTo(const Change &c, std::ostream *os) {
    *os << c.at << " ms";
}

class SectionChangeTest : public FullSoundtrack, public ::testing::WithParamInterface<Change> {};

TEST_P(SectionChangeTest, SomeBandMovesAcrossTheBoundary) {
    const Change &c = GetParam();
    const BandLevels before = bandLevels(fullTrack(), frameAt(c.beforeFrom), frameAt(c.at - 50));
    const BandLevels after = bandLevels(fullTrack(), frameAt(c.at + 50), frameAt(c.afterTo));
    const double moved =
        std::max({std::fabs(after.low - before.low), std::fabs(after.mid - before.mid),
                  std::fabs(after.high - before.high)});
    EXPECT_GE(moved, 4.0) << "at " << c.at << " ms: low " << before.low << " -> " << after.low
                          << ", mid " << before.mid << " -> " << after.mid << ", high "
                          << before.high << " -> " << after.high;
}

INSTANTIATE_TEST_SUITE_P(SceneChanges, SectionChangeTest,
                         ::testing::Values(Change{30000, 28500, 31000}, Change{31024, 30024, 32524},
                                           Change{65000, 63500, 66500},
                                           Change{126083, 124583, 127583},
                                           Change{169377, 167877, 170877},
                                           Change{191974, 190474, 193474}),
                         [](const ::testing::TestParamInfo<Change> &test) {
                             return std::to_string(static_cast<long>(test.param.at)) + "ms";
                         });

} // namespace
