// score.h - the score: what the soundtrack synthesiser plays, as read from a
// score file (see README.md in this directory for the text format).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The instruments of the synthesiser. Drums play one-shot hits; the pitched
// voices play notes (the pad plays chords) that may be held over steps.
enum class Voice { Kick, Snare, Hat, Bass, Lead, Pad };

constexpr int MAX_CHORD_NOTES = 6;

// One step of a pattern: a sixteenth note at the section's tempo.
enum class StepKind {
    Rest, // silence: ends a held note
    Hold, // the previous note goes on sounding
    Hit,  // a drum hit or the start of a note or chord
    Open  // an open (long) hi-hat hit
};

struct Step {
    StepKind kind = StepKind::Rest;
    float velocity = 1.0f;        // 1 for a normal hit, more for an accent
    int noteCount = 0;            // pitched voices: notes in this chord
    int notes[MAX_CHORD_NOTES]{}; // MIDI note numbers (69 = A4 = 440 Hz)
};

// One voice's looping pattern within a section.
struct Pattern {
    Voice voice = Voice::Kick;
    float gain = 1.0f;
    std::vector<Step> steps;
    int line = 0; // the score line that started it, for messages
};

// A stretch of the track with its own tempo and patterns. It lasts from its
// start to the next section's start (or the end of the track); a section with
// no patterns is silence.
struct Section {
    uint32_t startMs = 0;
    double bpm = 120.0;
    std::string name;
    std::vector<Pattern> patterns;
};

struct Score {
    uint32_t lengthMs = 0;
    double levelDb = -14.0; // the whole track's RMS level, in dB below full scale
    uint32_t fadeOutMs = 0; // the track fades to silence over its last fadeOutMs
    std::vector<Section> sections;
};

// Limits that keep every accepted score renderable in reasonable time.
constexpr uint32_t MAX_LENGTH_MS = 600000;
constexpr double MIN_BPM = 30.0;
constexpr double MAX_BPM = 300.0;
constexpr float MAX_GAIN = 4.0f;
constexpr size_t MAX_PATTERN_STEPS = 1024;
constexpr size_t MAX_SECTIONS = 1000;
