// render_score.h - turns a score into sound: every section's patterns are
// looped from the section's start to its end and played on the instruments,
// and the mix is brought to the score's level, after the score's fade-out.
#pragma once

#include "audio_buffer.h"
#include "score.h"

// Renders the whole score at rate (samples per second) into a buffer of
// exactly framesForMs(score.lengthMs, rate) frames, mastered to the score's
// RMS level with its peaks kept below full scale.
StereoBuffer renderScore(const Score &score, int rate);
