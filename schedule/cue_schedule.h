// cue_schedule.h - the demo's script: what each frame draws at a given time.
#pragma once

#include "cue_table.h"
#include "line_art_model.h"

#include <cstdint>

// Draws everything the frame at `elapsed` milliseconds since the music started
// shows, through the model's drawing operations: tests every cue of
// CUE_SCHEDULE (cue_table.h) in order and makes the calls of each one that
// holds, in order, so later calls draw over earlier ones. Depends on nothing
// but `elapsed`, keeps no state and allocates nothing.
//
// `model` is passed on as loaded, possibly null, and never examined: the
// drawing operations draw nothing for a null model or a frame it lacks, so
// with no model only the sparkle field (which reads none) still shows.
void runCueSchedule(const LineArtModel *model, uint32_t elapsed);

// The x offset of `call` at `elapsed`: its constant, or where the pan or the
// slide has got to (cue_table.h gives the rules).
float cueCallX(const CueCall &call, uint32_t elapsed);

// The factor of a scaleFrame call at `elapsed`: its constant, or the growing
// scale reached by then.
float cueCallScale(const CueCall &call, uint32_t elapsed);
