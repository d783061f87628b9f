// The program's entry: start-up, the frame loop and the ordered shutdown.
#include "cue_schedule.h"
#include "demo_audio.h"
#include "demo_run.h"
#include "event_drain.h"
#include "line_art_model.h"
#include "program_video_mode.h"
#include "standard_streams.h"
#include "video_setup.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>

namespace {

// The model file, read once at start-up.
constexpr const char *MODEL_FILE = "data/model.PXQ";

// Draws frames for as long as the music plays. Returns when the music has
// ended or been halted, or at once on a quit event.
void runFrames(DemoRun &run) {
    while (Mix_PlayingMusic() != 0) {
        if (!drainEvents(run, stdout)) {
            return;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        run.elapsed = elapsedSince(run.startTicks, SDL_GetTicks());
        runCueSchedule(run.model, run.elapsed);
        SDL_GL_SwapBuffers();
    }
}

} // namespace

int main() {
    guardStandardStreams();
    // Without video there is no GL context to draw in: report and give up.
    if (!startSdl()) {
        return 1;
    }
    if (!openVideoMode(DEMO_VIDEO_WIDTH, DEMO_VIDEO_HEIGHT, DEMO_VIDEO_FLAGS)) {
        SDL_Quit();
        return 1;
    }
    setUpCanvasProjection();

    DemoRun run{};
    run.model = loadModel(MODEL_FILE);
    if (run.model == nullptr) {
        std::puts("Error!");
        std::fflush(stdout);
    }
    openDemoAudio();
    run.music = Mix_LoadMUS(MUSIC_FILE);
    Mix_PlayMusic(run.music, 0);
    run.startTicks = SDL_GetTicks();
    run.elapsed = 0;

    runFrames(run);

    SDL_ShowCursor(1);
    Mix_FreeMusic(run.music);
    Mix_CloseAudio();
    SDL_Quit();
    releaseModel(run.model);
    return 0;
}
