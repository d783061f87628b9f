// test_track.h - the short track that --length-ms makes for tests: a few bars
// of a simple groove (kick, hat, bass and a lead line) cut to the requested
// length.
#pragma once

#include "score.h"

// lengthMs must be from 1 to MAX_LENGTH_MS.
Score makeTestTrackScore(uint32_t lengthMs);
