// Start-up of SDL, the OpenGL video mode and the canvas projection.
#include "video_setup.h"

#include "line_art_model.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

bool startSdl() {
    // SDL starts neither when one of the two fails, so a missing audio device
    // would take the video down with it: then start the video alone. The
    // audio is tried again, and its failure reported, when the mixer opens it.
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) != 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Quillmere: cannot start SDL video: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    // Without a display SDL falls back to drivers that draw into memory
    // nobody sees; a demo nobody can see is no demo.
    char driver[32] = "";
    if (SDL_VideoDriverName(driver, sizeof driver) != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr,
                     "Quillmere: no display to show the demo on: SDL could start only its "
                     "\"%s\" video driver\n",
                     driver);
        SDL_Quit();
        return false;
    }
    return true;
}

bool openVideoMode(int width, int height, uint32_t flags) {
    if (SDL_SetVideoMode(width, height, VIDEO_BITS_PER_PIXEL, flags) == nullptr) {
        std::fprintf(stderr,
                     "Quillmere: cannot set the %dx%d OpenGL video mode (%d bits per pixel, "
                     "flags 0x%08X): %s\n",
                     width, height, VIDEO_BITS_PER_PIXEL, static_cast<unsigned>(flags),
                     SDL_GetError());
        return false;
    }
    SDL_ShowCursor(0);
    SDL_WM_SetCaption(DEMO_TITLE, DEMO_TITLE);
    return true;
}

void setUpCanvasProjection() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, CANVAS_WIDTH, CANVAS_HEIGHT, 0.0, -10.0, 600.0);
}
