// mastering.h - the last stage of a render: level and peak control of the
// whole mix.
#pragma once

#include "audio_buffer.h"

// The highest absolute sample value that mastering lets through.
constexpr float PEAK_CEILING = 0.8f; // about -2 dBFS: the encoder adds ripple of up to 15%

// Scales the buffer so that its RMS level over both channels is levelDb (dB
// relative to full scale), then rounds peaks off smoothly so that no sample
// exceeds PEAK_CEILING. A silent buffer (RMS below 1e-9) is left as it is.
void masterToLevel(double levelDb, StereoBuffer *buffer);
