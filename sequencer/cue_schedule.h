// cue_schedule.h - the demo's script: what each frame draws at a given time.
#pragma once

#include "line_art_model.h"

#include <cstdint>

// Draws everything the frame at `elapsed` milliseconds since the music started
// shows, through the model's drawing operations. `model` is passed on as
// loaded, possibly null.
void runCueSchedule(const LineArtModel *model, uint32_t elapsed);
