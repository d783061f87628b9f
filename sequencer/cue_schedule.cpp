// Placeholder until the schedule is written: every frame shows the cleared screen.
#include "cue_schedule.h"

void runCueSchedule(const LineArtModel *, uint32_t) {}
