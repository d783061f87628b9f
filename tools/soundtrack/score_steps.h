// score_steps.h - the vocabulary of a pattern's steps: drum steps written as
// characters (x, X, o, '.', '|'), and the note names, chords, holds and rests
// of the pitched voices; with the quoting the score's messages use for words.
#pragma once

#include "score.h"
#include "tool_common.h"

#include <string>

bool isDrum(Voice voice);

// A word as a message may show it: quoted, printable and not too long.
std::string shown(const std::string &word);

// A note name: a letter a to g, an optional '#' (sharp) or 'b' (flat), and an
// octave 0 to 8, e.g. "a4" (440 Hz, MIDI note 69), "f#2", "bb3".
bool parseNote(const std::string &word, int &midi);

// Appends the drum steps of one word to the pattern: each character is a step.
// A fault is reported at `line` of `file`.
bool addDrumSteps(const std::string &word, Voice voice, const std::string &file, int line,
                  Pattern &pattern, ToolError &error);

// Appends the one step that a word of a pitched voice stands for ("|" adds
// none). A fault is reported at `line` of `file`.
bool addPitchedStep(const std::string &word, Voice voice, const std::string &file, int line,
                    Pattern &pattern, ToolError &error);
