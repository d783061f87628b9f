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
        for (int frame = -1; frame <= model->frameCount; ++frame) {
            drawFrame(model, frame, 1.0f, -2.0f);
            clearGlCalls();
        }
    }
    releaseModel(model);
    return 0;
}
