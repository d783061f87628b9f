// The instruments' synthesis: a pitch-swept sine kick, noise snare and hats,
// and band-limited saw voices for bass, lead and pad through a moving low-pass.
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TWO_PI = 6.283185307179586;

// A state-variable low-pass filter (two poles), kept stable by limiting the
// cut-off to a sixth of the sample rate.
struct LowPass {
    double low = 0.0;
    double band = 0.0;
    double piOverRate = 0.0;
    double maxCutoff = 0.0;
};

LowPass makeLowPass(int rate) {
    LowPass filter;
    filter.piOverRate = 3.141592653589793 / rate;
    filter.maxCutoff = rate / 6.0;
    return filter;
}

double lowPass(LowPass *filter, double input, double cutoffHz, double damping) {
    const double fc = std::min(cutoffHz, filter->maxCutoff);
    // 2 sin(pi fc / rate) by its Taylor series, accurate to 1e-5 up to rate / 6:
    // the cut-off moves every sample, and a library sine there costs more than
    // all the rest of the synthesis.
    const double y = filter->piOverRate * fc;
    const double y2 = y * y;
    const double f = 2.0 * y * (1.0 - y2 / 6.0 * (1.0 - y2 / 20.0));
    filter->low += f * filter->band;
    const double high = input - filter->low - damping * filter->band;
    filter->band += f * high;
    return filter->low;
}

// A band-limited saw wave (polyBLEP) at phase in [0, 1) with increment dt.
double sawWave(double phase, double dt) {
    double v = 2.0 * phase - 1.0;
    if (phase < dt) {
        const double x = phase / dt;
        v -= x + x - x * x - 1.0;
    } else if (phase > 1.0 - dt) {
        const double x = (phase - 1.0) / dt;
        v -= x * x + x + x + 1.0;
    }
    return v;
}

double advance(double phase, double dt) {
    phase += dt;
    return phase - std::floor(phase);
}

size_t framesFor(int rate, double seconds) {
    return static_cast<size_t>(seconds * rate);
}

// An envelope that rises linearly over attack frames, holds until held frames,
// and falls linearly to zero over release frames.
double envelope(size_t i, size_t attack, size_t held, size_t release) {
    double level =
        attack > 0 && i < attack ? static_cast<double>(i) / static_cast<double>(attack) : 1.0;
    if (i >= held) {
        const size_t past = i - held;
        level *=
            past >= release ? 0.0 : 1.0 - static_cast<double>(past) / static_cast<double>(release);
    }
    return level;
}

} // namespace

float nextNoise(NoiseSource *noise) {
    uint32_t x = noise->state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    noise->state = x;
    return static_cast<float>(x) / 2147483648.0f - 1.0f;
}

double noteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<float> renderKick(int rate, float velocity) {
    // A sine whose pitch drops quickly from about 140 Hz to 48 Hz, with a
    // short click on the attack.
    std::vector<float> out(framesFor(rate, 0.45));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double freq = 48.0 + 92.0 * std::exp(-t / 0.035);
        phase = advance(phase, freq / rate);
        const double body = std::sin(TWO_PI * phase) * std::exp(-t / 0.16);
        const double click = std::exp(-t / 0.0015) * 0.25;
        const double fade = 1.0 - t / 0.45;
        out[i] = static_cast<float>((body + click) * fade * velocity);
    }
    return out;
}

std::vector<float> renderSnare(int rate, float velocity, NoiseSource *noise) {
    // A noise burst with its lows taken out, over a short 190 Hz tone.
    std::vector<float> out(framesFor(rate, 0.28));
    LowPass lows = makeLowPass(rate);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double n = nextNoise(noise);
        const double bright = n - lowPass(&lows, n, 1200.0, 1.0);
        phase = advance(phase, 190.0 / rate);
        const double tone = std::sin(TWO_PI * phase) * std::exp(-t / 0.035) * 0.6;
        const double fade = 1.0 - t / 0.28;
        out[i] = static_cast<float>((bright * std::exp(-t / 0.07) * 0.8 + tone) * fade * velocity);
    }
    return out;
}

std::vector<float> renderHat(int rate, float velocity, bool open, NoiseSource *noise) {
    // High-passed noise: short when closed, ringing when open.
    const double length = open ? 0.32 : 0.07;
    const double decay = open ? 0.09 : 0.016;
    std::vector<float> out(framesFor(rate, length));
    LowPass lows = makeLowPass(rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double n = nextNoise(noise);
        const double bright = n - lowPass(&lows, n, 6000.0, 1.0);
        const double fade = 1.0 - t / length;
        out[i] = static_cast<float>(bright * std::exp(-t / decay) * fade * velocity);
    }
    return out;
}

std::vector<float> renderBass(int rate, int midi, float velocity, size_t heldFrames) {
    // A saw and a sine an octave below, through a low-pass whose cut-off
    // falls after the attack: a round, plucked bass.
    const size_t release = framesFor(rate, 0.04);
    std::vector<float> out(heldFrames + release);
    const double freq = noteFrequency(midi);
    LowPass filter = makeLowPass(rate);
    double phase = 0.0;
    double subPhase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        phase = advance(phase, freq / rate);
        subPhase = advance(subPhase, freq / 2.0 / rate);
        const double raw = sawWave(phase, freq / rate) * 0.7 + std::sin(TWO_PI * subPhase) * 0.6;
        const double cutoff = 220.0 + 1500.0 * std::exp(-t / 0.08);
        const double v = lowPass(&filter, raw, cutoff, 0.5);
        const double env = envelope(i, framesFor(rate, 0.004), heldFrames, release);
        out[i] = static_cast<float>(v * env * velocity);
    }
    return out;
}

std::vector<float> renderLead(int rate, int midi, float velocity, size_t heldFrames) {
    // Two saws a few cents apart with a gentle vibrato that sets in after the
    // attack, through a low-pass that opens on the attack.
    const size_t release = framesFor(rate, 0.12);
    std::vector<float> out(heldFrames + release);
    const double freq = noteFrequency(midi);
    LowPass filter = makeLowPass(rate);
    double phaseA = 0.0;
    double phaseB = 0.37;
    double vibratoPhase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        vibratoPhase = advance(vibratoPhase, 5.5 / rate);
        const double depth = t < 0.2 ? 0.0 : std::min(1.0, (t - 0.2) / 0.3) * 0.004;
        const double f = freq * (1.0 + depth * std::sin(TWO_PI * vibratoPhase));
        const double dtA = f * 1.003 / rate;
        const double dtB = f * 0.997 / rate;
        phaseA = advance(phaseA, dtA);
        phaseB = advance(phaseB, dtB);
        const double raw = (sawWave(phaseA, dtA) + sawWave(phaseB, dtB)) * 0.5;
        const double cutoff = 1600.0 + 2400.0 * std::exp(-t / 0.2);
        const double v = lowPass(&filter, raw, cutoff, 0.7);
        const double env = envelope(i, framesFor(rate, 0.008), heldFrames, release);
        out[i] = static_cast<float>(v * env * velocity);
    }
    return out;
}

std::vector<float> renderPadSide(int rate, const int *notes, int noteCount, float velocity,
                                 size_t heldFrames, double detuneCents) {
    // Soft saws with a slow attack and a long release, through a dark
    // low-pass that breathes slowly.
    const size_t release = framesFor(rate, 0.7);
    const size_t attack = std::min(framesFor(rate, 0.35), heldFrames / 2 + 1);
    std::vector<float> out(heldFrames + release);
    if (noteCount <= 0) {
        return out;
    }
    const double ratio = std::pow(2.0, detuneCents / 1200.0);
    const double scale = 1.0 / std::sqrt(static_cast<double>(noteCount));
    LowPass filter = makeLowPass(rate);
    constexpr int MAX_NOTES = 8;
    double phases[MAX_NOTES] = {0.0, 0.13, 0.29, 0.41, 0.57, 0.71, 0.83, 0.97};
    double steps[MAX_NOTES] = {};
    const int count = std::min(noteCount, MAX_NOTES);
    for (int n = 0; n < count; ++n) {
        steps[n] = noteFrequency(notes[n]) * ratio / rate;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double sum = 0.0;
        for (int n = 0; n < count; ++n) {
            phases[n] = advance(phases[n], steps[n]);
            sum += sawWave(phases[n], steps[n]);
        }
        const double cutoff = 900.0 + 400.0 * std::sin(TWO_PI * 0.25 * t);
        const double v = lowPass(&filter, sum * scale, cutoff, 0.9);
        out[i] = static_cast<float>(v * envelope(i, attack, heldFrames, release) * velocity);
    }
    return out;
}
