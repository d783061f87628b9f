// Opening the mixer, with a silent device as the fallback.
#include "demo_audio.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

int openMixer() {
    return Mix_OpenAudio(AUDIO_RATE, AUDIO_SAMPLE_FORMAT, AUDIO_CHANNELS, AUDIO_BUFFER_FRAMES);
}

} // namespace

void openDemoAudio() {
    if (openMixer() == 0) {
        return;
    }
    std::fprintf(stderr, "Quillmere: cannot open the audio device (%s); there will be no sound\n",
                 Mix_GetError());
    // SDL picks its audio driver from SDL_AUDIODRIVER when the audio
    // subsystem starts, so restart the subsystem on the dummy driver, whose
    // thread plays the music into nothing at the music's own pace.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || openMixer() != 0) {
        std::fprintf(stderr, "Quillmere: cannot open the silent audio device either: %s\n",
                     Mix_GetError());
    }
}
