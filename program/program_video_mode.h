// program_video_mode.h - the video mode of the program being built. Each of the
// three programs is compiled from the same sources with its own
// QUILLMERE_VIDEO_WIDTH, QUILLMERE_VIDEO_HEIGHT and QUILLMERE_VIDEO_FLAGS.
#pragma once

#include "video_setup.h"

#include <cstdint>

#if !defined(QUILLMERE_VIDEO_WIDTH) || !defined(QUILLMERE_VIDEO_HEIGHT) ||                         \
    !defined(QUILLMERE_VIDEO_FLAGS)
#error "define QUILLMERE_VIDEO_WIDTH, QUILLMERE_VIDEO_HEIGHT and QUILLMERE_VIDEO_FLAGS"
#endif

inline constexpr int DEMO_VIDEO_WIDTH = QUILLMERE_VIDEO_WIDTH;
inline constexpr int DEMO_VIDEO_HEIGHT = QUILLMERE_VIDEO_HEIGHT;
inline constexpr uint32_t DEMO_VIDEO_FLAGS = QUILLMERE_VIDEO_FLAGS;
static_assert(DEMO_VIDEO_FLAGS == VIDEO_FLAGS_WINDOW || DEMO_VIDEO_FLAGS == VIDEO_FLAGS_FULLSCREEN,
              "a program runs full screen or in a window, always with OpenGL");
