// demo_run.h - the state of one run of the demo, kept by main for the whole run.
#pragma once

#include "line_art_model.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdint>

struct DemoRun {
    LineArtModel *model; // null when the model file could not be loaded
    Mix_Music *music;    // null when the music could not be loaded
    uint32_t startTicks; // SDL_GetTicks() right after the music started
    uint32_t elapsed;    // milliseconds since then, as of the last frame
    SDL_Event event;     // reused by every poll
};

// Milliseconds from `startTicks` to `nowTicks` in modulo 2^32 arithmetic, so a
// wrap of SDL's millisecond counter in between still gives the right count.
inline uint32_t elapsedSince(uint32_t startTicks, uint32_t nowTicks) {
    return nowTicks - startTicks;
}
