// demo_audio.h - the program's audio device and music.
#pragma once

#include <SDL/SDL_mixer.h>

// Audio output: 22050 Hz, signed 16-bit big-endian samples, stereo, 4096
// sample frames per buffer.
inline constexpr int AUDIO_RATE = 22050;
inline constexpr Uint16 AUDIO_SAMPLE_FORMAT = AUDIO_S16MSB;
inline constexpr int AUDIO_CHANNELS = 2;
inline constexpr int AUDIO_BUFFER_FRAMES = 4096;

// The music, played once; its end ends the demo.
inline constexpr const char *MUSIC_FILE = "data/the.vantiline.ogg";

// Opens the mixer on the audio device. Without a usable device it says on
// standard error that there will be no sound and opens the mixer on SDL's
// silent "dummy" driver instead, which consumes the music at the speed it
// would play, so the music still ends on time and the demo with it.
void openDemoAudio();
