// video_setup.h - the program's OpenGL video mode and canvas projection, shared
// by the three programs and by the tests that read their picture back.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

// Title and icon title of the window.
inline constexpr const char *DEMO_TITLE = "Quillmere";

// Every video mode is asked for with 16 bits per pixel.
inline constexpr int VIDEO_BITS_PER_PIXEL = 16;

// The two sets of SDL_SetVideoMode flags the programs use: an OpenGL surface
// full screen, or in a window.
inline constexpr uint32_t VIDEO_FLAGS_WINDOW = 0x20000007u;
inline constexpr uint32_t VIDEO_FLAGS_FULLSCREEN = 0xA0000007u;
static_assert(VIDEO_FLAGS_WINDOW == (SDL_HWPALETTE | SDL_ASYNCBLIT | SDL_OPENGL | SDL_HWSURFACE),
              "windowed flags: hardware palette, asynchronous blit, OpenGL, hardware surface");
static_assert(VIDEO_FLAGS_FULLSCREEN == (SDL_FULLSCREEN | VIDEO_FLAGS_WINDOW),
              "full-screen flags: the windowed ones and SDL_FULLSCREEN");

// Starts SDL's audio and video (SDL_Init with 0x30). Returns false, with a
// message on standard error naming what failed and SDL shut down again, when
// video cannot be started or there is no display to show it on (SDL found
// only a driver that draws off screen). When audio alone fails, video is
// started on its own and the audio is left to openDemoAudio, which falls back
// to a silent device.
bool startSdl();

// Sets the OpenGL video mode of `width` x `height` with `flags`, hides the
// pointer and sets the window's title and icon title. Returns false, with a
// message on standard error naming the mode and SDL's error, when the mode
// cannot be set; SDL is left started for the caller to quit.
bool openVideoMode(int width, int height, uint32_t flags);

// Black clear colour and the projection of the 800 x 600 canvas onto the
// whole window: origin top left, y down. Sets no other GL state and leaves the
// matrix mode on the projection.
void setUpCanvasProjection();
