// The frame lookup every drawing operation starts with: a frame the model
// holds, or null when there is no model or no such frame.
#include "model_internal.h"

const LineFrame *findFrame(const LineArtModel *model, int frame) {
    if (model == nullptr || model->frames == nullptr || frame < 0 || frame >= model->frameCount) {
        return nullptr;
    }
    return &model->frames[frame];
}
