/* hold_music.c - preloaded (LD_PRELOAD) into a demo program by the end-to-end
 * cases that must not race the music. The music that the program starts is
 * paused at once, so that the real track cannot run out while a case looks
 * for the window or presses keys, however slowly the machine runs: the
 * program's loop test goes on finding it playing, and only Escape, a quit
 * event or a signal ends the run.
 *
 * Environment:
 *   QUILLMERE_HOLD_MUSIC_UNTIL  a file: once it exists, the program's next
 *                               loop test (Mix_PlayingMusic) resumes the
 *                               music, and the real track plays on to its
 *                               real end. Unset or empty: held to the end of
 *                               the run. */
#include <SDL/SDL_mixer.h>

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The music is paused and waits for the release file. */
static int held;

/* The next definition of `name` after this library: the real function. */
static void *realFunction(const char *name) {
    void *symbol = dlsym(RTLD_NEXT, name);
    if (symbol == NULL) {
        fprintf(stderr, "hold_music: no real %s\n", name);
        abort();
    }
    return symbol;
}

static void callVoid(const char *name) {
    void *symbol = realFunction(name);
    void (*function)(void);
    memcpy(&function, &symbol, sizeof function);
    function();
}

int Mix_PlayMusic(Mix_Music *music, int loops) {
    void *symbol = realFunction("Mix_PlayMusic");
    int (*play)(Mix_Music *, int);
    memcpy(&play, &symbol, sizeof play);
    const int result = play(music, loops);
    if (result == 0) {
        callVoid("Mix_PauseMusic");
        held = 1;
    }
    return result;
}

int Mix_PlayingMusic(void) {
    if (held) {
        const char *release = getenv("QUILLMERE_HOLD_MUSIC_UNTIL");
        if (release != NULL && *release != '\0' && access(release, F_OK) == 0) {
            callVoid("Mix_ResumeMusic");
            held = 0;
        }
    }
    void *symbol = realFunction("Mix_PlayingMusic");
    int (*playing)(void);
    memcpy(&playing, &symbol, sizeof playing);
    return playing();
}
