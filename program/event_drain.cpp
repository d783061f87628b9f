// The frame loop's event drain.
#include "event_drain.h"

bool drainEvents(DemoRun &run, FILE *out) {
    while (SDL_PollEvent(&run.event) != 0) {
        if (run.event.type == SDL_QUIT) {
            Mix_CloseAudio();
            return false;
        }
        if (run.event.type != SDL_KEYDOWN) {
            continue;
        }
        if (run.event.key.keysym.sym == SDLK_ESCAPE) {
            Mix_HaltMusic();
        } else if (run.event.key.keysym.sym == SDLK_SPACE) {
            // "%d" of the unsigned count: the same number as the schedule's
            // milliseconds for the whole show.
            std::fprintf(out, "%d\n", static_cast<int>(run.elapsed));
            std::fflush(out);
        }
    }
    return true;
}
