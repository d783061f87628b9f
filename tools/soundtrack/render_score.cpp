// Plays every section's patterns on the instruments into one stereo buffer,
// then fades it out and masters it.
#include "render_score.h"

#include "instruments.h"
#include "mastering.h"

#include <algorithm>
#include <cmath>

namespace {

// Each instrument's place in the mix: its level and its position left to right.
struct MixPlace {
    float gain;
    float pan;
};

MixPlace mixPlace(Voice voice) {
    switch (voice) {
    case Voice::Kick:
        return {0.9f, 0.0f};
    case Voice::Snare:
        return {0.45f, -0.1f};
    case Voice::Hat:
        return {0.22f, 0.35f};
    case Voice::Bass:
        return {0.55f, 0.0f};
    case Voice::Lead:
        return {0.3f, 0.1f};
    case Voice::Pad:
        return {0.22f, 0.0f};
    }
    return {0.0f, 0.0f};
}

// The stretch of the buffer that one section fills, and its step length.
struct SectionSpan {
    size_t start;
    size_t end;
    double stepFrames;
};

// How many steps a note that starts at step index k sounds: itself and the
// hold steps after it, following the pattern round its loop.
size_t heldSteps(const Pattern &pattern, size_t k) {
    const size_t n = pattern.steps.size();
    size_t held = 1;
    while (held < n && pattern.steps[(k + held) % n].kind == StepKind::Hold) {
        ++held;
    }
    return held;
}

// The lead echoes itself three times, every three steps, alternately left
// and right, each echo quieter.
void placeLead(const std::vector<float> &sound, size_t onset, const SectionSpan &span, float gain,
               float pan, StereoBuffer *buffer) {
    placeMono(sound, onset, span.end, pan, gain, buffer);
    float echoGain = gain;
    for (int echo = 1; echo <= 3; ++echo) {
        echoGain *= 0.42f;
        const size_t delay = static_cast<size_t>(std::lround(3.0 * echo * span.stepFrames));
        placeMono(sound, onset + delay, span.end, echo % 2 == 1 ? -0.7f : 0.7f, echoGain, buffer);
    }
}

void playStep(const Pattern &pattern, size_t k, size_t onset, const SectionSpan &span,
              NoiseSource *noise, StereoBuffer *buffer) {
    const Step &step = pattern.steps[k % pattern.steps.size()];
    if (step.kind != StepKind::Hit && step.kind != StepKind::Open) {
        return;
    }
    const int rate = buffer->rate;
    const MixPlace place = mixPlace(pattern.voice);
    const float gain = place.gain * pattern.gain;
    // A note is never held past the section's end, which cuts it off anyway.
    const size_t held =
        std::min(span.end - onset,
                 static_cast<size_t>(
                     std::lround(static_cast<double>(heldSteps(pattern, k)) * span.stepFrames)));
    switch (pattern.voice) {
    case Voice::Kick:
        placeMono(renderKick(rate, step.velocity), onset, span.end, place.pan, gain, buffer);
        break;
    case Voice::Snare:
        placeMono(renderSnare(rate, step.velocity, noise), onset, span.end, place.pan, gain,
                  buffer);
        break;
    case Voice::Hat:
        placeMono(renderHat(rate, step.velocity, step.kind == StepKind::Open, noise), onset,
                  span.end, place.pan, gain, buffer);
        break;
    case Voice::Bass:
        placeMono(renderBass(rate, step.notes[0], step.velocity, held), onset, span.end, place.pan,
                  gain, buffer);
        break;
    case Voice::Lead:
        placeLead(renderLead(rate, step.notes[0], step.velocity, held), onset, span, gain,
                  place.pan, buffer);
        break;
    case Voice::Pad:
        placeMono(renderPadSide(rate, step.notes, step.noteCount, step.velocity, held, -6.0), onset,
                  span.end, -0.8f, gain, buffer);
        placeMono(renderPadSide(rate, step.notes, step.noteCount, step.velocity, held, 6.0), onset,
                  span.end, 0.8f, gain, buffer);
        break;
    }
}

void renderPattern(const Pattern &pattern, const SectionSpan &span, NoiseSource *noise,
                   StereoBuffer *buffer) {
    if (pattern.steps.empty()) {
        return;
    }
    for (size_t k = 0;; ++k) {
        const size_t onset =
            span.start + static_cast<size_t>(std::lround(static_cast<double>(k) * span.stepFrames));
        if (onset >= span.end) {
            break;
        }
        playStep(pattern, k, onset, span, noise, buffer);
    }
}

// A linear fade to silence over the last fadeFrames of the buffer.
void fadeOut(size_t fadeFrames, StereoBuffer *buffer) {
    const size_t frames = buffer->left.size();
    fadeFrames = std::min(fadeFrames, frames);
    for (size_t i = frames - fadeFrames; i < frames; ++i) {
        const float gain = static_cast<float>(frames - i) / static_cast<float>(fadeFrames);
        buffer->left[i] *= gain;
        buffer->right[i] *= gain;
    }
}

} // namespace

StereoBuffer renderScore(const Score &score, int rate) {
    StereoBuffer buffer = makeSilence(framesForMs(score.lengthMs, rate), rate);
    NoiseSource noise;
    for (size_t s = 0; s < score.sections.size(); ++s) {
        const Section &section = score.sections[s];
        const uint32_t endMs =
            s + 1 < score.sections.size() ? score.sections[s + 1].startMs : score.lengthMs;
        SectionSpan span;
        span.start = framesForMs(section.startMs, rate);
        span.end = std::min(framesForMs(endMs, rate), buffer.left.size());
        span.stepFrames = rate * 60.0 / section.bpm / 4.0; // a step is a sixteenth note
        for (const Pattern &pattern : section.patterns) {
            renderPattern(pattern, span, &noise, &buffer);
        }
    }
    fadeOut(framesForMs(score.fadeOutMs, rate), &buffer);
    masterToLevel(score.levelDb, &buffer);
    return buffer;
}
