/*
 * Turns single words of a score into numbers, notes and steps, and records what is wrong with a
 * bad one. The number and note readers just return false and leave their output untouched, so the
 * caller can keep a default or word its own message. The two step readers report through fail
 * themselves, quoting the word with shown, and append to the pattern they are given. Words must
 * come in playing order, because a hold is checked against the step before it.
 */
#include "score_words.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool isDrum(Voice voice) {
    return voice == Voice::Kick || voice == Voice::Snare || voice == Voice::Hat;
}

std::string shown(const std::string &token) {
    std::string out;
    for (char c : token) {
        // A word of 24 characters is shown whole; a longer one is cut there and marked with dots.
        if (out.size() >= 24) {
            out += "...";
            break;
        }
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return "'" + out + "'";
}

bool fail(ScoreError *error, int line, const std::string &message) {
    error->line = line;
    error->message = message;
    return false;
}

bool parseWholeNumber(const std::string &token, uint32_t *value) {
    // Nine digits reach at most 999999999, which fits in 32 bits, so the sum below cannot
    // overflow. Leading zeros count towards the nine.
    if (token.empty() || token.size() > 9)
        return false;
    uint32_t v = 0;
    for (char c : token) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    *value = v;
    return true;
}

bool parseReal(const std::string &token, double *value) {
    if (token.empty() || token.size() > 32)
        return false;
    const char first = token[0];
    // strtod would also take leading blanks and words such as "inf" and "nan"; this keeps them
    // out. "-inf" gets past and is caught by isfinite below.
    if (!(first == '-' || first == '+' || first == '.' || (first >= '0' && first <= '9')))
        return false;
    // strtod sets errno on a range error but never clears it, so an old value would look like a
    // failure.
    errno = 0;
    char *end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    // The number must fill the whole word: "1.5x" stops early, and a lone "." or "-" converts
    // nothing.
    if (errno != 0 || end != token.c_str() + token.size() || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// Semitones count from c, and c0 is note 12. "bb3" is 11 - 1 = 10 above c3, so (3 + 1) * 12 + 10 =
// 58. The octave goes with the letter, so "b#3" is 60, the same as "c4". Results run from 11
// ("cb0") to 120 ("b#8").
bool parseNote(const std::string &token, int *midi) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (token.size() < 2 || token.size() > 3)
        return false;
    const char letter = token[0];
    if (letter < 'a' || letter > 'g')
        return false;
    int semitone = kSemitone[letter - 'a'];
    size_t at = 1;
    if (token.size() == 3) {
        if (token[1] == '#')
            semitone += 1;
        else if (token[1] == 'b')
            semitone -= 1;
        else
            return false;
        at = 2;
    }
    const char octave = token[at];
    if (octave < '0' || octave > '8')
        return false;
    *midi = (octave - '0' + 1) * 12 + semitone;
    return true;
}

bool addDrumSteps(const std::string &token, Voice voice, int line, Pattern *pattern,
                  ScoreError *error) {
    for (char c : token) {
        Step step;
        switch (c) {
        case '|':
            // Bar lines are for the reader's eye: this moves on to the next character without
            // adding a step, so "X.|x." makes four steps.
            continue;
        case '.':
            step.kind = StepKind::Rest;
            break;
        case 'x':
            step.kind = StepKind::Hit;
            break;
        case 'X':
            step.kind = StepKind::Hit;
            step.velocity = 1.4f;
            break;
        case 'o':
            if (voice != Voice::Hat)
                return fail(error, line, "'o' (an open hit) is for the hat only");
            step.kind = StepKind::Open;
            break;
        default:
            return fail(error, line,
                        "bad drum step " + shown(std::string(1, c)) + " in " + shown(token) +
                            " (use x, X, o, '.' or '|')");
        }
        pattern->steps.push_back(step);
    }
    return true;
}

bool addPitchedStep(const std::string &token, Voice voice, int line, Pattern *pattern,
                    ScoreError *error) {
    if (token == "|")
        return true;
    Step step;
    if (token == ".") {
        step.kind = StepKind::Rest;
    } else if (token == "-") {
        // The pattern includes the voice's earlier lines in the section, so a line may open with
        // "-" to carry on their last note. A hold may follow another hold, but not a rest.
        if (pattern->steps.empty() || pattern->steps.back().kind == StepKind::Rest)
            return fail(error, line, "'-' has no note before it to hold");
        step.kind = StepKind::Hold;
    } else {
        step.kind = StepKind::Hit;
        size_t begin = 0;
        // The <= makes a trailing '+' an error: for "a3+" begin reaches the size, and the empty
        // name is refused. For "a3+c4" begin goes 0, 3, 6 and the loop ends.
        while (begin <= token.size()) {
            size_t end = token.find('+', begin);
            if (end == std::string::npos)
                end = token.size();
            const std::string name = token.substr(begin, end - begin);
            int midi = 0;
            if (!parseNote(name, &midi))
                return fail(error, line,
                            "bad note " + shown(name) +
                                " (write a letter a-g, an optional # "
                                "or b, and an octave 0-8, e.g. f#3)");
            // Tested before the store below, which would otherwise write past the end of notes.
            if (step.noteCount == kMaxChordNotes)
                return fail(error, line,
                            "chord " + shown(token) + " has more than " +
                                std::to_string(kMaxChordNotes) + " notes");
            if (voice != Voice::Pad && step.noteCount == 1)
                return fail(error, line, "only the pad plays chords: " + shown(token));
            step.notes[step.noteCount++] = midi;
            begin = end + 1;
        }
    }
    pattern->steps.push_back(step);
    return true;
}
