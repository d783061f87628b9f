// The words of a score: numbers, note names and pattern steps, and the
// messages that say what is wrong with one.
#pragma once

#include "score.h"
#include "score_parser.h"

#include <cstdint>
#include <string>

bool isDrum(Voice voice);

// A word as a message may show it: quoted, printable and not too long.
std::string shown(const std::string &token);

// Records a fault at a line; returns false, so that a reader can return it.
bool fail(ScoreError *error, int line, const std::string &message);

// A whole non-negative decimal integer of at most nine digits.
bool parseWholeNumber(const std::string &token, uint32_t *value);

// A finite decimal number such as "0.75", "-14" or "1e-1"; nothing else.
bool parseReal(const std::string &token, double *value);

// A note name: a letter a to g, an optional '#' (sharp) or 'b' (flat), and an
// octave 0 to 8, e.g. "a4" (440 Hz, MIDI note 69), "f#2", "bb3".
bool parseNote(const std::string &token, int *midi);

// Appends the drum steps of one word to the pattern: each character is a step.
bool addDrumSteps(const std::string &token, Voice voice, int line, Pattern *pattern,
                  ScoreError *error);

// Appends the one step that a word of a pitched voice stands for ("|" adds
// none).
bool addPitchedStep(const std::string &token, Voice voice, int line, Pattern *pattern,
                    ScoreError *error);
