// The groove of the short test tracks, as a one-section score.
#include "test_track.h"

#include <utility>
#include <vector>

namespace {

Step hit(int midi = 0) {
    Step step;
    step.kind = StepKind::Hit;
    step.noteCount = midi > 0 ? 1 : 0;
    step.notes[0] = midi;
    return step;
}

Step hold() {
    Step step;
    step.kind = StepKind::Hold;
    return step;
}

Step rest() {
    return Step{};
}

Pattern pattern(Voice voice, float gain, std::vector<Step> steps) {
    Pattern p;
    p.voice = voice;
    p.gain = gain;
    p.steps = std::move(steps);
    return p;
}

} // namespace

Score makeTestTrackScore(uint32_t lengthMs) {
    Section section;
    section.startMs = 0;
    section.bpm = 120.0;
    section.name = "test groove";
    // One bar of sixteenths; the first step sounds at once, so even a very
    // short track is not silent.
    section.patterns.push_back(
        pattern(Voice::Kick, 1.0f,
                {hit(), rest(), rest(), rest(), hit(), rest(), rest(), rest(), hit(), rest(),
                 rest(), rest(), hit(), rest(), rest(), rest()}));
    section.patterns.push_back(
        pattern(Voice::Hat, 1.0f, {rest(), rest(), hit(), rest(), rest(), rest(), hit(), rest()}));
    // A2, C3, E2 and G2, two steps each.
    section.patterns.push_back(
        pattern(Voice::Bass, 1.0f,
                {hit(45), hold(), rest(), rest(), hit(48), hold(), rest(), rest(), hit(40), hold(),
                 rest(), rest(), hit(43), hold(), rest(), rest()}));
    // A4, C5, E5, C5, a beat each.
    section.patterns.push_back(
        pattern(Voice::Lead, 1.0f,
                {hit(69), hold(), hold(), hold(), hit(72), hold(), hold(), hold(), hit(76), hold(),
                 hold(), hold(), hit(72), hold(), hold(), hold()}));
    Score score;
    score.lengthMs = lengthMs;
    score.sections.push_back(section);
    return score;
}
