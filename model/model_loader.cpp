// Reads a model file of M, F and V records into a LineArtModel.
#include "line_art_model.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Segments allocated for a frame before its first V record; the array doubles
// from there up to the frame's announced count.
constexpr int32_t SEGMENT_CHUNK = 16;

// What the loader holds while it reads: the model under construction, the
// current frame, how many segments its F record announced and how many the
// array has room for. The frame's own `count` is the position of the next V.
struct LoadState {
    LineArtModel *model = nullptr;
    LineFrame *current = nullptr;
    int32_t announced = 0;
    int32_t capacity = 0;
};

// Reads the first `n` integers of an M or F record into `values` as
// sscanf("X %d %d") would: each is a decimal number with an optional sign
// after optional white space, and the first one that does not parse leaves
// itself and every later value at 0. Returns false when a number does not fit
// 32 bits, so that no count is ever read wrapped; ERANGE catches numbers past
// a long, which on some targets is itself only 32 bits wide.
bool readRecordIntegers(const char *line, int32_t *values, int n) {
    const char *p = line + 1;
    for (int i = 0; i < n; ++i) {
        values[i] = 0;
    }
    for (int i = 0; i < n; ++i) {
        char *end = nullptr;
        errno = 0;
        const long value = strtol(p, &end, 10);
        if (end == p) {
            return true;
        }
        if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
            return false;
        }
        values[i] = static_cast<int32_t>(value);
        p = end;
    }
    return true;
}

void releaseFrames(LineArtModel *model) {
    for (int32_t i = 0; i < model->frameCount; ++i) {
        free(model->frames[i].segments);
    }
    free(model->frames);
}

// M record: begins a new model, releasing the one an earlier M record began.
bool beginModel(LoadState &state, const char *line) {
    int32_t numbers[2];
    if (!readRecordIntegers(line, numbers, 2)) {
        return false;
    }
    const int32_t frameCount = numbers[0];
    const int32_t headerValue = numbers[1];
    if (frameCount < 0 || frameCount > MODEL_FRAME_COUNT_MAX) {
        return false;
    }
    releaseModel(state.model);
    state.current = nullptr;
    state.model = static_cast<LineArtModel *>(malloc(sizeof(LineArtModel)));
    if (state.model == nullptr) {
        return false;
    }
    state.model->frameCount = 0;
    state.model->headerValue = headerValue;
    // One entry more than asked keeps the allocation non-empty for a count of 0.
    state.model->frames =
        static_cast<LineFrame *>(calloc(static_cast<size_t>(frameCount) + 1, sizeof(LineFrame)));
    if (state.model->frames == nullptr) {
        return false;
    }
    state.model->frameCount = frameCount;
    return true;
}

// F record: makes the named frame current and empties it.
bool beginFrame(LoadState &state, const char *line) {
    int32_t numbers[2];
    if (!readRecordIntegers(line, numbers, 2)) {
        return false;
    }
    const int32_t index = numbers[0];
    const int32_t count = numbers[1];
    if (index < 0 || index >= state.model->frameCount) {
        return false;
    }
    LineFrame &frame = state.model->frames[index];
    free(frame.segments);
    frame.segments = nullptr;
    frame.count = 0;
    state.current = &frame;
    state.announced = count > 0 ? count : 0;
    state.capacity = 0;
    return true;
}

// V record: fills the current frame's next segment, growing its array.
bool addSegment(LoadState &state, const char *line) {
    LineFrame *frame = state.current;
    if (frame == nullptr || frame->count >= state.announced) {
        return true;
    }
    if (frame->count == state.capacity) {
        const int32_t room = state.announced - state.capacity;
        const int32_t grow = state.capacity == 0 ? SEGMENT_CHUNK : state.capacity;
        const int32_t capacity = state.capacity + (grow < room ? grow : room);
        void *segments =
            realloc(frame->segments, static_cast<size_t>(capacity) * sizeof(LineSegment));
        if (segments == nullptr) {
            return false;
        }
        frame->segments = static_cast<LineSegment *>(segments);
        state.capacity = capacity;
    }
    LineSegment segment = {0.0, 0.0, 0.0, 0.0};
    sscanf(line, "V %lf %lf %lf %lf\n", &segment.x1, &segment.y1, &segment.x2, &segment.y2);
    frame->segments[frame->count] = segment;
    ++frame->count;
    return true;
}

bool readRecord(LoadState &state, const char *line) {
    switch (line[0]) {
    case 'M':
        return beginModel(state, line);
    case 'F':
        return state.model == nullptr || beginFrame(state, line);
    case 'V':
        return state.model == nullptr || addSegment(state, line);
    default:
        return true;
    }
}

// Opens `path` for reading only if it names a regular file (through any
// symbolic links). The open does not wait: a FIFO without a writer opens at
// once and is then refused, like a device or a directory, whose reads would
// block, never end or fail. The descriptor is closed on every refusal.
FILE *openRegularFile(const char *path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE *stream = fdopen(fd, "r");
    if (stream == nullptr) {
        close(fd);
    }
    return stream;
}

} // namespace

LineArtModel *loadModelFromStream(FILE *stream) {
    LoadState state;
    char line[MODEL_LINE_MAX];
    while (fgets(line, MODEL_LINE_MAX, stream) != nullptr) {
        if (!readRecord(state, line)) {
            releaseModel(state.model);
            return nullptr;
        }
    }
    return state.model;
}

LineArtModel *loadModel(const char *path) {
    FILE *stream = openRegularFile(path);
    if (stream == nullptr) {
        return nullptr;
    }
    LineArtModel *model = loadModelFromStream(stream);
    fclose(stream);
    return model;
}

void releaseModel(LineArtModel *model) {
    if (model == nullptr) {
        return;
    }
    if (model->frames != nullptr) {
        releaseFrames(model);
    }
    free(model);
}
