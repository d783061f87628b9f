// The frame loop's event drain on real SDL (events queued with SDL_PushEvent
// on an X server) and a real mixer on SDL's dummy audio driver: what it
// prints, when it stops reading the queue, and what it leaves open.
#include "event_drain.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// SDL_Event is a union whose members all start with the type, so both assignments set the same
// byte. The state has to agree with the type, as it does in events from a real keyboard.
SDL_Event keyEvent(Uint8 type, SDLKey key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}
SDL_Event keyDown(SDLKey key) {
    return keyEvent(SDL_KEYDOWN, key);
}

SDL_Event quitEvent() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

SDL_Event mouseMotion() {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = 10;
    event.motion.y = 20;
    return event;
}

// One queue of events and what a single drain must make of it.
struct DrainCase {
    const char *name;
    uint32_t elapsed;             // the previous frame's elapsed time
    std::vector<SDL_Event> queue; // pushed in this order
    std::string printed;          // expected on the output, exactly
    bool drawFrame;               // expected result
    int leftInQueue;              // events still queued afterwards
    bool audioOpen;               // the mixer still open afterwards
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const DrainCase &c, std::ostream *out) {
    *out << c.name;
}

class EventDrainTest : public ::testing::TestWithParam<DrainCase> {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(320, 240, 16, 0), nullptr) << SDL_GetError();
        // Any open mixer will do: the drain only has to close it on a quit
        // event. The program's own audio settings are pinned where it opens
        // them.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        // Whatever the window system queued on its own goes first.
        SDL_Event pending;
        while (SDL_PollEvent(&pending) != 0) {
        }
        out_ = std::tmpfile();
        ASSERT_NE(out_, nullptr);
    }
    void TearDown() override {
        if (out_ != nullptr) {
            std::fclose(out_);
        }
        Mix_CloseAudio();
        SDL_Quit();
    }

    // Returns everything written so far. The rewind is also what C requires between writing to an
    // update stream and reading from it.
    std::string printed() {
        std::rewind(out_);
        std::string text;
        // The character stays an int until it is compared, so that EOF differs from every byte
        // value.
        for (int c = std::fgetc(out_); c != EOF; c = std::fgetc(out_)) {
            text += static_cast<char>(c);
        }
        return text;
    }

    FILE *out_ = nullptr;
};

TEST_P(EventDrainTest, ActsOnEscapeSpaceAndQuitOnly) {
    const DrainCase &c = GetParam();
    // Copied because SDL_PushEvent takes a pointer to a non-const event; SDL puts its own copy
    // into the queue.
    for (SDL_Event event : c.queue) {
        ASSERT_EQ(SDL_PushEvent(&event), 0) << SDL_GetError();
    }
    DemoRun run{};
    run.elapsed = c.elapsed;

    // The drain runs first, since the checks below look at what it printed, left queued and left
    // open.
    EXPECT_EQ(drainEvents(run, out_), c.drawFrame);
    EXPECT_EQ(printed(), c.printed);
    EXPECT_EQ(run.elapsed, c.elapsed) << "the drain does not touch the elapsed time";

    // Counts what the drain did not read. In the quit case four events go in, the space and the
    // quit are read, and two remain.
    int left = 0;
    SDL_Event rest;
    while (SDL_PollEvent(&rest) != 0) {
        ++left;
    }
    EXPECT_EQ(left, c.leftInQueue);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 when the mixer is not open, and otherwise how often it was opened.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels) != 0, c.audioOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, EventDrainTest,
    ::testing::Values(
        DrainCase{"SpaceBeforeTheFirstFrame", 0, {keyDown(SDLK_SPACE)}, "0\n", true, 0, true},
        DrainCase{"SpaceTwiceInOneDrainPrintsThePreviousFrameTwice",
                  1000,
                  {keyDown(SDLK_SPACE), keyDown(SDLK_SPACE)},
                  "1000\n1000\n",
                  true,
                  0,
                  true},
        // "%d" of the unsigned count: past 2^31 - 1 it shows as 3000000000 - 2^32.
        DrainCase{"SpaceAfterTwoBillionMilliseconds",
                  3000000000u,
                  {keyDown(SDLK_SPACE)},
                  "-1294967296\n",
                  true,
                  0,
                  true},
        DrainCase{"EscapeThenSpaceBothHandledAndTheFrameDrawn",
                  1016,
                  {keyDown(SDLK_ESCAPE), keyDown(SDLK_SPACE), keyDown(SDLK_ESCAPE)},
                  "1016\n",
                  true,
                  0,
                  true},
        DrainCase{"KeyReleasesOtherKeysAndMouseIgnored",
                  500,
                  {keyEvent(SDL_KEYUP, SDLK_SPACE), keyEvent(SDL_KEYUP, SDLK_ESCAPE),
                   keyDown(SDLK_a), keyDown(SDLK_RETURN), mouseMotion()},
                  "",
                  true,
                  0,
                  true},
        DrainCase{"QuitClosesTheAudioAndLeavesTheRestUnread",
                  2000,
                  {keyDown(SDLK_SPACE), quitEvent(), keyDown(SDLK_SPACE), keyDown(SDLK_ESCAPE)},
                  "2000\n",
                  false,
                  2,
                  false}),
    [](const ::testing::TestParamInfo<DrainCase> &param) { return param.param.name; });

// SDL's millisecond counter wraps after 2^32 ms; the elapsed time must not.
TEST(ElapsedTime, CountsAcrossAWrapOfTheClock) {
    struct Case {
        uint32_t start, now, elapsed;
    };
    // Unsigned subtraction works modulo 2^32, which gives the right difference across one wrap.
    // From 0xFFFFFF00 it is 256 ms to the wrap and 256 more to 0x100, together 512 or 0x200. Equal
    // times give 0, not a full turn of the clock.
    for (const Case &c : {Case{1000, 1016, 16}, Case{0xFFFFFF00u, 0x100u, 0x200u},
                          Case{0xFFFFFFFFu, 0u, 1u}, Case{5u, 5u, 0u}}) {
        EXPECT_EQ(elapsedSince(c.start, c.now), c.elapsed) << c.start << " to " << c.now;
    }
}

} // namespace
