/* call_recorder.c - preloaded (LD_PRELOAD) into a demo program by the
 * call-sequence test. It defines the SDL, SDL_mixer and GL functions that the
 * test follows, writes one line for every call of them that the program's own
 * code makes, with its arguments and result, and forwards every call to the
 * real function (dlsym with RTLD_NEXT), so real SDL, SDL_mixer and GL still do
 * all the work. Calls that the libraries make of these functions themselves
 * (SDL_mixer's audio thread asking SDL for the time, say) are forwarded
 * without a line: only calls from the program's executable are recorded.
 *
 * Environment:
 *   QUILLMERE_CALL_LOG         the file the lines are appended to; unset: no
 *                              lines.
 *   QUILLMERE_SCRIPTED_TICKS   "T1,T2,...": the values that the program's
 *                              calls of SDL_GetTicks return, one per call; once
 *                              they are used up, the last one plus the real
 *                              milliseconds since it was returned.
 *   QUILLMERE_SCRIPTED_EVENTS  "FRAME:EVENT,...": EVENT is pushed with the real
 *                              SDL_PushEvent just before the first SDL_PollEvent
 *                              that follows the program's FRAME-th call of
 *                              Mix_PlayingMusic (FRAME counts from 1), events of
 *                              one frame in the order given. EVENT is one of
 *                              down-space, up-space, down-escape, up-escape,
 *                              down-a, motion, quit.
 *   QUILLMERE_SCRIPTED_MUSIC_END  "N": the program's N-th call of
 *                              Mix_PlayingMusic finds the music ended: just
 *                              before that call is forwarded, the real music is
 *                              halted with the real Mix_HaltMusic (no line for
 *                              it), so the real library reports the end. Unset:
 *                              the music ends when the track does.
 *
 * Lines: "NAME ARGUMENT... [-> RESULT...]". Inside a glBegin/glEnd batch the
 * glColor4f and glVertex2f calls are counted, not written, and the counts end
 * the glEnd line: "glEnd vertices N colours M". When standard output is a
 * file, the bytes that reached it since the program's previous call of a
 * followed function are written, before that call is forwarded, as one line
 * 'stdout "TEXT"': TEXT holds each printable character other than space, '"'
 * and '\' as itself, a newline as \n and every other byte as \xHH. Lines that begin
 * with '#' are notes; a line that begins with "recorder-error" says that the
 * scripted environment could not be carried out. */
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* --- Who is calling ------------------------------------------------------ */

enum { PROGRAM_RANGES_MAX = 8 };
static uintptr_t programBegin[PROGRAM_RANGES_MAX];
static uintptr_t programEnd[PROGRAM_RANGES_MAX];
static int programRanges;

/* The first object that dl_iterate_phdr reports is the executable: keep its
 * executable segments. */
static int findProgramCode(struct dl_phdr_info *info, size_t size, void *data) {
    (void)size;
    (void)data;
    for (int i = 0; i < info->dlpi_phnum && programRanges < PROGRAM_RANGES_MAX; ++i) {
        const ElfW(Phdr) *segment = &info->dlpi_phdr[i];
        if (segment->p_type == PT_LOAD && (segment->p_flags & PF_X) != 0) {
            programBegin[programRanges] = info->dlpi_addr + segment->p_vaddr;
            programEnd[programRanges] = programBegin[programRanges] + segment->p_memsz;
            ++programRanges;
        }
    }
    return 1;
}

/* True when `returnAddress` lies in the program's own code. */
static int fromProgram(const void *returnAddress) {
    const uintptr_t address = (uintptr_t)returnAddress;
    for (int i = 0; i < programRanges; ++i) {
        if (address >= programBegin[i] && address < programEnd[i]) {
            return 1;
        }
    }
    return 0;
}

/* --- The record ------------------------------------------------------------ */

static FILE *callLog;

static void record(const char *format, ...) __attribute__((format(printf, 1, 2)));
static void record(const char *format, ...) {
    if (callLog == NULL) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    vfprintf(callLog, format, arguments);
    va_end(arguments);
    fputc('\n', callLog);
    fflush(callLog);
}

/* The next definition of `name` after this library: the real function. */
static void *nextSymbol(const char *name) {
    void *symbol = dlsym(RTLD_NEXT, name);
    if (symbol == NULL) {
        record("recorder-error no real %s", name);
        fprintf(stderr, "call_recorder: no real %s to forward to\n", name);
        abort();
    }
    return symbol;
}

#define CALLER __builtin_return_address(0)

/* --- What the program writes on standard output ------------------------------------------- */

/* Standard output, opened again for reading when it is a file; -1 otherwise. */
static int outputFile = -1;
/* How many of its bytes are already in the record. */
static off_t outputNoted;

static void openProgramOutput(void) {
    struct stat status;
    if (fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) {
        return;
    }
    outputFile = open("/proc/self/fd/1", O_RDONLY | O_CLOEXEC);
    outputNoted = status.st_size;
}

static void writeEscaped(const unsigned char *bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const unsigned char c = bytes[i];
        if (c == '\n') {
            fputs("\\n", callLog);
        } else if (c > ' ' && c < 0x7f && c != '"' && c != '\\') {
            fputc(c, callLog);
        } else {
            fprintf(callLog, "\\x%02x", c);
        }
    }
}

/* Writes the line for the bytes that standard output gained since the last
 * one. Called from the main thread only: on the program's own calls. */
static void noteProgramOutput(void) {
    struct stat status;
    if (outputFile < 0 || callLog == NULL || fstat(outputFile, &status) != 0 ||
        status.st_size <= outputNoted) {
        return;
    }
    fputs("stdout \"", callLog);
    unsigned char chunk[256];
    while (outputNoted < status.st_size) {
        const ssize_t got = pread(outputFile, chunk, sizeof chunk, outputNoted);
        if (got <= 0) {
            break;
        }
        writeEscaped(chunk, (size_t)got);
        outputNoted += got;
    }
    fputs("\"\n", callLog);
    fflush(callLog);
}

/* Begins a followed function: on a call from the program, first notes what
 * the program has written on standard output since its previous one; then
 * declares `real_`, the real `name`, looked up once (from any thread). */
#define ENTER(name)                                                                                \
    if (fromProgram(CALLER)) {                                                                     \
        noteProgramOutput();                                                                       \
    }                                                                                              \
    static void *found_##name;                                                                     \
    void *symbol_ = __atomic_load_n(&found_##name, __ATOMIC_ACQUIRE);                              \
    if (symbol_ == NULL) {                                                                         \
        symbol_ = nextSymbol(#name);                                                               \
        __atomic_store_n(&found_##name, symbol_, __ATOMIC_RELEASE);                                \
    }                                                                                              \
    __typeof__(&name) real_;                                                                       \
    memcpy(&real_, &symbol_, sizeof real_)

/* --- Scripted clock and events ---------------------------------------------- */

static Uint32 *scriptedTicks;
static size_t scriptedTickCount;
static size_t nextTick;
static Uint32 lastScriptedTick;
static Uint32 realTickAtLastScripted;

/* In the order of EVENT_NAMES. */
enum EventKind { DOWN_SPACE, UP_SPACE, DOWN_ESCAPE, UP_ESCAPE, DOWN_A, MOTION, QUIT, EVENT_KINDS };
static const char *const EVENT_NAMES[EVENT_KINDS] = {
    "down-space", "up-space", "down-escape", "up-escape", "down-a", "motion", "quit"};

struct ScriptedEvent {
    long frame;
    enum EventKind kind;
    const char *name;
};
static struct ScriptedEvent *scriptedEvents;
static size_t scriptedEventCount;

/* The program's calls of Mix_PlayingMusic so far: the frame being started. */
static long loopTests;
/* The call of Mix_PlayingMusic that is to find the music ended; 0: none. */
static long scriptedMusicEnd;
/* The last frame whose scripted events have been pushed. */
static long pushedFrame;

static void readScriptedTicks(const char *text) {
    size_t capacity = 1;
    for (const char *c = text; *c != '\0'; ++c) {
        capacity += *c == ',';
    }
    scriptedTicks = calloc(capacity, sizeof *scriptedTicks);
    if (scriptedTicks == NULL) {
        return;
    }
    const char *at = text;
    while (*at != '\0' && scriptedTickCount < capacity) {
        char *end = NULL;
        const unsigned long value = strtoul(at, &end, 10);
        if (end == at || (*end != ',' && *end != '\0') || value > 0xFFFFFFFFul) {
            record("recorder-error bad QUILLMERE_SCRIPTED_TICKS at \"%s\"", at);
            return;
        }
        scriptedTicks[scriptedTickCount++] = (Uint32)value;
        at = *end == ',' ? end + 1 : end;
    }
}

static void readScriptedEvents(const char *text) {
    size_t capacity = 1;
    for (const char *c = text; *c != '\0'; ++c) {
        capacity += *c == ',';
    }
    scriptedEvents = calloc(capacity, sizeof *scriptedEvents);
    if (scriptedEvents == NULL) {
        return;
    }
    const char *at = text;
    while (*at != '\0' && scriptedEventCount < capacity) {
        char *end = NULL;
        const long frame = strtol(at, &end, 10);
        const char *name = end + 1;
        const size_t length = strcspn(name, ",");
        int kind = 0;
        while (kind < EVENT_KINDS && !(strlen(EVENT_NAMES[kind]) == length &&
                                       strncmp(EVENT_NAMES[kind], name, length) == 0)) {
            ++kind;
        }
        if (end == at || *end != ':' || frame < 1 || kind == EVENT_KINDS) {
            record("recorder-error bad QUILLMERE_SCRIPTED_EVENTS at \"%s\"", at);
            return;
        }
        scriptedEvents[scriptedEventCount].frame = frame;
        scriptedEvents[scriptedEventCount].kind = (enum EventKind)kind;
        scriptedEvents[scriptedEventCount].name = EVENT_NAMES[kind];
        ++scriptedEventCount;
        at = name[length] == ',' ? name + length + 1 : name + length;
    }
}

static SDL_Event keyEvent(Uint8 type, SDLKey key) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

static SDL_Event makeEvent(enum EventKind kind) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    switch (kind) {
    case DOWN_SPACE:
        return keyEvent(SDL_KEYDOWN, SDLK_SPACE);
    case UP_SPACE:
        return keyEvent(SDL_KEYUP, SDLK_SPACE);
    case DOWN_ESCAPE:
        return keyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    case UP_ESCAPE:
        return keyEvent(SDL_KEYUP, SDLK_ESCAPE);
    case DOWN_A:
        return keyEvent(SDL_KEYDOWN, SDLK_a);
    case MOTION:
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = 10;
        event.motion.y = 20;
        return event;
    case QUIT:
        event.type = SDL_QUIT;
        return event;
    case EVENT_KINDS:
        break;
    }
    return event;
}

/* Pushes the events scripted for the frame being started, once per frame. */
static void pushScriptedEvents(void) {
    if (pushedFrame == loopTests) {
        return;
    }
    pushedFrame = loopTests;
    void *symbol = nextSymbol("SDL_PushEvent");
    int (*push)(SDL_Event *);
    memcpy(&push, &symbol, sizeof push);
    for (size_t i = 0; i < scriptedEventCount; ++i) {
        if (scriptedEvents[i].frame != loopTests) {
            continue;
        }
        SDL_Event event = makeEvent(scriptedEvents[i].kind);
        if (push(&event) != 0) {
            record("recorder-error SDL_PushEvent of %s failed", scriptedEvents[i].name);
        } else {
            record("# frame %ld: pushed %s", loopTests, scriptedEvents[i].name);
        }
    }
}

__attribute__((constructor)) static void startRecorder(void) {
    dl_iterate_phdr(findProgramCode, NULL);
    const char *path = getenv("QUILLMERE_CALL_LOG");
    if (path != NULL && *path != '\0') {
        /* Appended to, never truncated: the processes that the program
         * starts inherit the environment and this library (the sanitizers'
         * symbolizer, say), and they must not wipe out its record. */
        callLog = fopen(path, "a");
        if (callLog == NULL) {
            fprintf(stderr, "call_recorder: cannot write %s\n", path);
            abort();
        }
    }
    const char *ticks = getenv("QUILLMERE_SCRIPTED_TICKS");
    if (ticks != NULL && *ticks != '\0') {
        readScriptedTicks(ticks);
    }
    const char *events = getenv("QUILLMERE_SCRIPTED_EVENTS");
    if (events != NULL && *events != '\0') {
        readScriptedEvents(events);
    }
    const char *musicEnd = getenv("QUILLMERE_SCRIPTED_MUSIC_END");
    if (musicEnd != NULL && *musicEnd != '\0') {
        char *end = NULL;
        scriptedMusicEnd = strtol(musicEnd, &end, 10);
        if (*end != '\0' || scriptedMusicEnd < 1) {
            record("recorder-error bad QUILLMERE_SCRIPTED_MUSIC_END \"%s\"", musicEnd);
            scriptedMusicEnd = 0;
        }
    }
    openProgramOutput();
}

/* --- SDL ------------------------------------------------------------------------ */

int SDL_Init(Uint32 flags) {
    ENTER(SDL_Init);
    const int result = real_(flags);
    if (fromProgram(CALLER)) {
        record("SDL_Init 0x%x -> %d", (unsigned)flags, result);
    }
    return result;
}

SDL_Surface *SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    ENTER(SDL_SetVideoMode);
    SDL_Surface *result = real_(width, height, bpp, flags);
    if (fromProgram(CALLER)) {
        record("SDL_SetVideoMode %d %d %d 0x%x -> %s", width, height, bpp, (unsigned)flags,
               result != NULL ? "surface" : "null");
    }
    return result;
}

int SDL_ShowCursor(int toggle) {
    ENTER(SDL_ShowCursor);
    const int result = real_(toggle);
    if (fromProgram(CALLER)) {
        record("SDL_ShowCursor %d -> %d", toggle, result);
    }
    return result;
}

void SDL_WM_SetCaption(const char *title, const char *icon) {
    ENTER(SDL_WM_SetCaption);
    if (fromProgram(CALLER)) {
        record("SDL_WM_SetCaption \"%s\" \"%s\"", title != NULL ? title : "(null)",
               icon != NULL ? icon : "(null)");
    }
    real_(title, icon);
}

int SDL_PollEvent(SDL_Event *event) {
    ENTER(SDL_PollEvent);
    if (!fromProgram(CALLER)) {
        return real_(event);
    }
    pushScriptedEvents();
    const int result = real_(event);
    if (result == 0 || event == NULL) {
        record("SDL_PollEvent -> %d", result);
    } else if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) {
        record("SDL_PollEvent -> %d type %d sym %d", result, event->type,
               (int)event->key.keysym.sym);
    } else {
        record("SDL_PollEvent -> %d type %d", result, event->type);
    }
    return result;
}

Uint32 SDL_GetTicks(void) {
    ENTER(SDL_GetTicks);
    const Uint32 now = real_();
    if (!fromProgram(CALLER)) {
        return now;
    }
    Uint32 value = now;
    if (nextTick < scriptedTickCount) {
        value = scriptedTicks[nextTick++];
        lastScriptedTick = value;
        realTickAtLastScripted = now;
    } else if (scriptedTickCount > 0) {
        value = lastScriptedTick + (now - realTickAtLastScripted);
    }
    record("SDL_GetTicks -> %u", (unsigned)value);
    return value;
}

void SDL_GL_SwapBuffers(void) {
    ENTER(SDL_GL_SwapBuffers);
    if (fromProgram(CALLER)) {
        record("SDL_GL_SwapBuffers");
    }
    real_();
}

void SDL_Quit(void) {
    ENTER(SDL_Quit);
    if (fromProgram(CALLER)) {
        record("SDL_Quit");
    }
    real_();
}

/* Never called by the program: there is no delay in the loop, no waiting for
 * events and no key repeat. */
void SDL_Delay(Uint32 ms) {
    ENTER(SDL_Delay);
    if (fromProgram(CALLER)) {
        record("SDL_Delay %u", (unsigned)ms);
    }
    real_(ms);
}

int SDL_WaitEvent(SDL_Event *event) {
    ENTER(SDL_WaitEvent);
    if (fromProgram(CALLER)) {
        record("SDL_WaitEvent");
    }
    return real_(event);
}

int SDL_EnableKeyRepeat(int delay, int interval) {
    ENTER(SDL_EnableKeyRepeat);
    if (fromProgram(CALLER)) {
        record("SDL_EnableKeyRepeat %d %d", delay, interval);
    }
    return real_(delay, interval);
}

/* --- SDL_mixer ------------------------------------------------------------------ */

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    ENTER(Mix_OpenAudio);
    const int result = real_(frequency, format, channels, chunksize);
    if (fromProgram(CALLER)) {
        record("Mix_OpenAudio %d 0x%x %d %d -> %d", frequency, (unsigned)format, channels,
               chunksize, result);
    }
    return result;
}

Mix_Music *Mix_LoadMUS(const char *file) {
    ENTER(Mix_LoadMUS);
    Mix_Music *result = real_(file);
    if (fromProgram(CALLER)) {
        record("Mix_LoadMUS \"%s\" -> %p", file != NULL ? file : "(null)", (void *)result);
    }
    return result;
}

int Mix_PlayMusic(Mix_Music *music, int loops) {
    ENTER(Mix_PlayMusic);
    const int result = real_(music, loops);
    if (fromProgram(CALLER)) {
        record("Mix_PlayMusic %p %d -> %d", (void *)music, loops, result);
    }
    return result;
}

int Mix_PlayingMusic(void) {
    ENTER(Mix_PlayingMusic);
    const int fromTheProgram = fromProgram(CALLER);
    if (fromTheProgram && ++loopTests == scriptedMusicEnd) {
        void *symbol = nextSymbol("Mix_HaltMusic");
        int (*halt)(void);
        memcpy(&halt, &symbol, sizeof halt);
        halt();
        record("# loop test %ld: the music halted as scripted", loopTests);
    }
    const int result = real_();
    if (fromTheProgram) {
        record("Mix_PlayingMusic -> %d", result);
    }
    return result;
}

int Mix_HaltMusic(void) {
    ENTER(Mix_HaltMusic);
    const int result = real_();
    if (fromProgram(CALLER)) {
        record("Mix_HaltMusic -> %d", result);
    }
    return result;
}

void Mix_FreeMusic(Mix_Music *music) {
    ENTER(Mix_FreeMusic);
    if (fromProgram(CALLER)) {
        record("Mix_FreeMusic %p", (void *)music);
    }
    real_(music);
}

void Mix_CloseAudio(void) {
    ENTER(Mix_CloseAudio);
    if (fromProgram(CALLER)) {
        record("Mix_CloseAudio");
    }
    real_();
}

/* Never called by the program: the music is played once, from its start, at
 * full volume, and only ever halted. */
int Mix_FadeInMusic(Mix_Music *music, int loops, int ms) {
    ENTER(Mix_FadeInMusic);
    if (fromProgram(CALLER)) {
        record("Mix_FadeInMusic %p %d %d", (void *)music, loops, ms);
    }
    return real_(music, loops, ms);
}

int Mix_FadeOutMusic(int ms) {
    ENTER(Mix_FadeOutMusic);
    if (fromProgram(CALLER)) {
        record("Mix_FadeOutMusic %d", ms);
    }
    return real_(ms);
}

void Mix_PauseMusic(void) {
    ENTER(Mix_PauseMusic);
    if (fromProgram(CALLER)) {
        record("Mix_PauseMusic");
    }
    real_();
}

void Mix_RewindMusic(void) {
    ENTER(Mix_RewindMusic);
    if (fromProgram(CALLER)) {
        record("Mix_RewindMusic");
    }
    real_();
}

int Mix_SetMusicPosition(double position) {
    ENTER(Mix_SetMusicPosition);
    if (fromProgram(CALLER)) {
        record("Mix_SetMusicPosition %.17g", position);
    }
    return real_(position);
}

/* --- GL: set-up, clear and drawing ------------------------------------------------ */

static int inBatch;
static unsigned long batchVertices;
static unsigned long batchColours;

void GLAPIENTRY glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    ENTER(glClearColor);
    if (fromProgram(CALLER)) {
        record("glClearColor %.9g %.9g %.9g %.9g", (double)red, (double)green, (double)blue,
               (double)alpha);
    }
    real_(red, green, blue, alpha);
}

void GLAPIENTRY glMatrixMode(GLenum mode) {
    ENTER(glMatrixMode);
    if (fromProgram(CALLER)) {
        record("glMatrixMode 0x%x", mode);
    }
    real_(mode);
}

void GLAPIENTRY glLoadIdentity(void) {
    ENTER(glLoadIdentity);
    if (fromProgram(CALLER)) {
        record("glLoadIdentity");
    }
    real_();
}

void GLAPIENTRY glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top,
                        GLdouble nearVal, GLdouble farVal) {
    ENTER(glOrtho);
    if (fromProgram(CALLER)) {
        record("glOrtho %.17g %.17g %.17g %.17g %.17g %.17g", left, right, bottom, top, nearVal,
               farVal);
    }
    real_(left, right, bottom, top, nearVal, farVal);
}

void GLAPIENTRY glClear(GLbitfield mask) {
    ENTER(glClear);
    if (fromProgram(CALLER)) {
        record("glClear 0x%x", mask);
    }
    real_(mask);
}

void GLAPIENTRY glBegin(GLenum mode) {
    ENTER(glBegin);
    if (fromProgram(CALLER)) {
        record("glBegin 0x%x", mode);
        inBatch = 1;
        batchVertices = 0;
        batchColours = 0;
    }
    real_(mode);
}

void GLAPIENTRY glEnd(void) {
    ENTER(glEnd);
    if (fromProgram(CALLER)) {
        record("glEnd vertices %lu colours %lu", batchVertices, batchColours);
        inBatch = 0;
    }
    real_();
}

void GLAPIENTRY glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    ENTER(glColor4f);
    if (fromProgram(CALLER)) {
        if (inBatch) {
            ++batchColours;
        } else {
            record("glColor4f %.9g %.9g %.9g %.9g", (double)red, (double)green, (double)blue,
                   (double)alpha);
        }
    }
    real_(red, green, blue, alpha);
}

void GLAPIENTRY glVertex2f(GLfloat x, GLfloat y) {
    ENTER(glVertex2f);
    if (fromProgram(CALLER)) {
        if (inBatch) {
            ++batchVertices;
        } else {
            record("glVertex2f %.9g %.9g", (double)x, (double)y);
        }
    }
    real_(x, y);
}

/* --- GL state that the program never sets ------------------------------------------ */

/* Defines `name` with parameters `params`, recording the call with the format
 * and values that follow and forwarding `args`. */
#define NEVER_SET(name, params, args, ...)                                                         \
    void GLAPIENTRY name params {                                                                  \
        ENTER(name);                                                                               \
        if (fromProgram(CALLER)) {                                                                 \
            record(__VA_ARGS__);                                                                   \
        }                                                                                          \
        real_ args;                                                                                \
    }

/* Capabilities: blending, depth test, smoothing, textures, lighting. */
NEVER_SET(glEnable, (GLenum cap), (cap), "glEnable 0x%x", cap)
NEVER_SET(glDisable, (GLenum cap), (cap), "glDisable 0x%x", cap)
NEVER_SET(glEnableClientState, (GLenum cap), (cap), "glEnableClientState 0x%x", cap)
NEVER_SET(glBlendFunc, (GLenum s, GLenum d), (s, d), "glBlendFunc 0x%x 0x%x", s, d)
NEVER_SET(glBlendEquation, (GLenum mode), (mode), "glBlendEquation 0x%x", mode)
NEVER_SET(glAlphaFunc, (GLenum f, GLclampf r), (f, r), "glAlphaFunc 0x%x %.9g", f, (double)r)
NEVER_SET(glLogicOp, (GLenum op), (op), "glLogicOp 0x%x", op)
NEVER_SET(glHint, (GLenum t, GLenum m), (t, m), "glHint 0x%x 0x%x", t, m)
NEVER_SET(glShadeModel, (GLenum mode), (mode), "glShadeModel 0x%x", mode)
NEVER_SET(glFogf, (GLenum p, GLfloat v), (p, v), "glFogf 0x%x %.9g", p, (double)v)

/* Rasterisation of lines and points. */
NEVER_SET(glLineWidth, (GLfloat w), (w), "glLineWidth %.9g", (double)w)
NEVER_SET(glPointSize, (GLfloat s), (s), "glPointSize %.9g", (double)s)
NEVER_SET(glLineStipple, (GLint f, GLushort p), (f, p), "glLineStipple %d 0x%x", f, (unsigned)p)
NEVER_SET(glPolygonMode, (GLenum f, GLenum m), (f, m), "glPolygonMode 0x%x 0x%x", f, m)
NEVER_SET(glPolygonOffset, (GLfloat f, GLfloat u), (f, u), "glPolygonOffset %.9g %.9g", (double)f,
          (double)u)
NEVER_SET(glCullFace, (GLenum mode), (mode), "glCullFace 0x%x", mode)

/* Depth, stencil and the masks. */
NEVER_SET(glDepthFunc, (GLenum f), (f), "glDepthFunc 0x%x", f)
NEVER_SET(glDepthMask, (GLboolean m), (m), "glDepthMask %d", (int)m)
NEVER_SET(glDepthRange, (GLclampd n, GLclampd f), (n, f), "glDepthRange %.17g %.17g", n, f)
NEVER_SET(glClearDepth, (GLclampd d), (d), "glClearDepth %.17g", d)
NEVER_SET(glStencilFunc, (GLenum f, GLint r, GLuint m), (f, r, m), "glStencilFunc 0x%x %d 0x%x", f,
          r, m)
NEVER_SET(glStencilOp, (GLenum f, GLenum zf, GLenum zp), (f, zf, zp), "glStencilOp 0x%x 0x%x 0x%x",
          f, zf, zp)
NEVER_SET(glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a),
          "glColorMask %d %d %d %d", (int)r, (int)g, (int)b, (int)a)

/* The window: viewport and scissor stay as the video mode set them. */
NEVER_SET(glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h),
          "glViewport %d %d %d %d", x, y, w, h)
NEVER_SET(glScissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h),
          "glScissor %d %d %d %d", x, y, w, h)

/* The matrices: the projection is set once, the modelview never. */
NEVER_SET(glPushMatrix, (void), (), "glPushMatrix")
NEVER_SET(glPopMatrix, (void), (), "glPopMatrix")
NEVER_SET(glPushAttrib, (GLbitfield m), (m), "glPushAttrib 0x%x", m)
NEVER_SET(glPopAttrib, (void), (), "glPopAttrib")
NEVER_SET(glLoadMatrixf, (const GLfloat *m), (m), "glLoadMatrixf")
NEVER_SET(glLoadMatrixd, (const GLdouble *m), (m), "glLoadMatrixd")
NEVER_SET(glMultMatrixf, (const GLfloat *m), (m), "glMultMatrixf")
NEVER_SET(glMultMatrixd, (const GLdouble *m), (m), "glMultMatrixd")
NEVER_SET(glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), "glTranslatef %.9g %.9g %.9g",
          (double)x, (double)y, (double)z)
NEVER_SET(glTranslated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z),
          "glTranslated %.17g %.17g %.17g", x, y, z)
NEVER_SET(glRotatef, (GLfloat a, GLfloat x, GLfloat y, GLfloat z), (a, x, y, z),
          "glRotatef %.9g %.9g %.9g %.9g", (double)a, (double)x, (double)y, (double)z)
NEVER_SET(glRotated, (GLdouble a, GLdouble x, GLdouble y, GLdouble z), (a, x, y, z),
          "glRotated %.17g %.17g %.17g %.17g", a, x, y, z)
NEVER_SET(glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), "glScalef %.9g %.9g %.9g",
          (double)x, (double)y, (double)z)
NEVER_SET(glScaled, (GLdouble x, GLdouble y, GLdouble z), (x, y, z), "glScaled %.17g %.17g %.17g",
          x, y, z)
NEVER_SET(glFrustum, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f),
          (l, r, b, t, n, f), "glFrustum %.17g %.17g %.17g %.17g %.17g %.17g", l, r, b, t, n, f)

/* Colours other than the drawing operations' glColor4f. */
NEVER_SET(glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b), "glColor3f %.9g %.9g %.9g",
          (double)r, (double)g, (double)b)
NEVER_SET(glColor4d, (GLdouble r, GLdouble g, GLdouble b, GLdouble a), (r, g, b, a),
          "glColor4d %.17g %.17g %.17g %.17g", r, g, b, a)
NEVER_SET(glColor3ub, (GLubyte r, GLubyte g, GLubyte b), (r, g, b), "glColor3ub %d %d %d", (int)r,
          (int)g, (int)b)
NEVER_SET(glColor4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a),
          "glColor4ub %d %d %d %d", (int)r, (int)g, (int)b, (int)a)
NEVER_SET(glColor4fv, (const GLfloat *v), (v), "glColor4fv")
