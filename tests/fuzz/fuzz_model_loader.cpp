// Loads arbitrary bytes as a model file and draws every frame of what loads:
// the loader and the drawing must stay inside their arrays on any input.
#include "gl_recorder.h"
#include "line_art_model.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {
// How many of a model's first frames each input draws, empty or not.
constexpr int FRAMES_DRAWN = 64;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FILE *stream = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (stream == nullptr) {
        return 0; // fmemopen refuses an empty buffer
    }
    LineArtModel *model = loadModelFromStream(stream);
    fclose(stream);
    if (model != nullptr) {
        // Every operation on every frame that has segments, and on the first
        // and last frames and the indices just outside whatever they hold,
        // each paired with its neighbour, so that frames of unequal and empty
        // segment counts meet in the morphs. Drawing each of a table of
        // thousands of empty frames would only slow the search down.
        for (int frame = -1; frame <= model->frameCount; ++frame) {
            const bool edge = frame < FRAMES_DRAWN || frame >= model->frameCount - 1;
            if (!edge && model->frames[frame].count == 0) {
                continue;
            }
            drawFrame(model, frame, 1.0f, -2.0f);
            morphFrames(model, frame, frame + 1, 0.5f, 0.0f, 0.0f);
            morphFrames(model, frame + 1, frame, 0.25f, 0.0f, 0.0f);
            arcMorph(model, frame, frame + 1, 0.5f, 0.0f, 0.0f);
            arcMorph(model, frame + 1, frame, 0.75f, 0.0f, 0.0f);
            pingPongMorph(model, frame, frame + 1, static_cast<uint32_t>(frame) * 17u, 60u, 0, 0);
            scaleFrame(model, frame, 400.0f, 300.0f, 1.5f);
            scatterFrame(model, frame, 100.0f, 0.0f, 0.5f);
            clearGlCalls();
        }
    }
    releaseModel(model);
    return 0;
}
