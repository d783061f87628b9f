// The vocabulary of a pattern's steps: drum steps written as characters, and
// the notes, chords, holds and rests of the pitched voices.
#include "score_steps.h"

bool isDrum(Voice voice) {
    return voice == Voice::Kick || voice == Voice::Snare || voice == Voice::Hat;
}

std::string shown(const std::string &word) {
    std::string out;
    for (const char c : word) {
        // The test runs before each append, so a word of exactly 24 characters is shown whole, and
        // a longer one is its first 24 followed by the dots.
        if (out.size() >= 24) {
            out += "...";
            break;
        }
        // Bytes from 0x80 up become '?' whether char is signed or not: they are either negative or
        // above the range.
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return "'" + out + "'";
}

bool parseNote(const std::string &word, int &midi) {
    // Semitones count up from c, where the octave number changes, so a and b sit at the top: b3 is
    // 59 and c4 is 60.
    static const int SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (word.size() < 2 || word.size() > 3) {
        return false;
    }
    const char letter = word[0];
    if (letter < 'a' || letter > 'g') {
        return false;
    }
    int semitone = SEMITONES[letter - 'a'];
    size_t at = 1;
    // Length decides what a 'b' means: "b3" is the note b, while in "bb3" the second one is a
    // flat.
    if (word.size() == 3) {
        if (word[1] == '#') {
            semitone += 1;
        } else if (word[1] == 'b') {
            semitone -= 1;
        } else {
            return false;
        }
        at = 2;
    }
    const char octave = word[at];
    if (octave < '0' || octave > '8') {
        return false;
    }
    // For "a4" this is (4 + 1) * 12 + 9 = 69. An accidental may cross the octave: "cb4" gives 59,
    // the same as "b3". Results run from 11 (cb0) to 120 (b#8), and midi is written only on
    // success.
    midi = (octave - '0' + 1) * 12 + semitone;
    return true;
}

bool addDrumSteps(const std::string &word, Voice voice, const std::string &file, int line,
                  Pattern &pattern, ToolError &error) {
    for (char c : word) {
        // A fresh step for each character keeps the louder velocity of 'X' from carrying over to
        // the next one.
        Step step;
        switch (c) {
        case '|':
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
            if (voice != Voice::Hat) {
                return fail(error, file, line, "'o' (an open hit) is for the hat only");
            }
            step.kind = StepKind::Open;
            break;
        default:
            return fail(error, file, line,
                        "bad drum step " + shown(std::string(1, c)) + " in " + shown(word) +
                            " (use x, X, o, '.' or '|')");
        }
        // Steps go in as they are read, so a fault later in the word leaves the earlier ones in
        // the pattern.
        pattern.steps.push_back(step);
    }
    return true;
}

bool addPitchedStep(const std::string &word, Voice voice, const std::string &file, int line,
                    Pattern &pattern, ToolError &error) {
    if (word == "|") {
        return true;
    }
    Step step;
    if (word == ".") {
        step.kind = StepKind::Rest;
    } else if (word == "-") {
        // The previous step may itself be a hold, so "a4 - -" is accepted, but a rest ends the
        // note.
        if (pattern.steps.empty() || pattern.steps.back().kind == StepKind::Rest) {
            return fail(error, file, line, "'-' has no note before it to hold");
        }
        step.kind = StepKind::Hold;
    } else {
        step.kind = StepKind::Hit;
        size_t begin = 0;
        // With <=, a trailing '+' still yields one more, empty name, which parseNote rejects:
        // "a4+" comes round again with begin at 3, its size.
        while (begin <= word.size()) {
            size_t end = word.find('+', begin);
            if (end == std::string::npos) {
                end = word.size();
            }
            const std::string name = word.substr(begin, end - begin);
            int midi = 0;
            if (!parseNote(name, midi)) {
                return fail(error, file, line,
                            "bad note " + shown(name) +
                                " (write a letter a-g, an optional # "
                                "or b, and an octave 0-8, e.g. f#3)");
            }
            // Checked before the write below, so noteCount is a valid index into notes.
            if (step.noteCount == MAX_CHORD_NOTES) {
                return fail(error, file, line,
                            "chord " + shown(word) + " has more than " +
                                std::to_string(MAX_CHORD_NOTES) + " notes");
            }
            if (voice != Voice::Pad && step.noteCount == 1) {
                return fail(error, file, line, "only the pad plays chords: " + shown(word));
            }
            step.notes[step.noteCount++] = midi;
            begin = end + 1;
        }
    }
    // Reached only once the whole word has parsed, so a bad chord adds nothing to the pattern.
    pattern.steps.push_back(step);
    return true;
}
