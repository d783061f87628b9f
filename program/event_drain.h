// event_drain.h - the frame loop's event drain: what the keyboard and the
// window do to a run of the demo.
#pragma once

#include "demo_run.h"

#include <cstdio>

// Takes every pending event off SDL's queue and acts on it: Escape halts the
// music (the frame is still drawn, and the loop test then ends the loop);
// Space writes the previous frame's `elapsed` to `out` as "%d\n", flushed at
// once; the quit event closes the audio and returns false at once, leaving
// the rest of the queue unread. Every other event is ignored. Returns true
// when the frame is to be drawn. Needs SDL's video started (the queue is
// filled from the window) and the mixer open, which a quit event closes.
bool drainEvents(DemoRun &run, FILE *out);
