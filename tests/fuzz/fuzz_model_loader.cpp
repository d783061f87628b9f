// Loads arbitrary bytes as a model file and draws every frame of what loads:
// the loader and the drawing must stay inside their arrays on any input.
#include "gl_recorder.h"
#include "line_art_model.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FILE *stream = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (stream == nullptr) {
        return 0; // fmemopen refuses an empty buffer
    }
    LineArtModel *model = loadModelFromStream(stream);
    fclose(stream);
    if (model != nullptr) {
        // Every operation on every frame, paired with its neighbour, so that
        // frames of unequal and empty segment counts meet in the morphs.
        for (int frame = -1; frame <= model->frameCount; ++frame) {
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
