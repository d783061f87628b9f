// Score text reader: one statement per line; a word that starts with '#'
// starts a comment, which runs to the end of the line. The format
// is described in README.md beside this file.
#include "score_parser.h"

#include "score_steps.h"
#include "tool_common.h"

#include <cerrno>
#include <cstring>

namespace {

// Counted in bytes without the end-of-line: 4096 bytes pass, and one more sets tooLong in
// readLine.
constexpr size_t MAX_LINE_LENGTH = 4096;

struct VoiceName {
    const char *name;
    Voice voice;
};

// The keywords that open a voice line, matched exactly, so "Kick" is not recognised. A new voice
// needs an entry here and its name in the error message of parseStatement.
constexpr VoiceName VOICE_NAMES[] = {
    {"kick", Voice::Kick}, {"snare", Voice::Snare}, {"hat", Voice::Hat},
    {"bass", Voice::Bass}, {"lead", Voice::Lead},   {"pad", Voice::Pad},
};

// Reads one line without its end-of-line. Returns false at the end of the
// stream when nothing was read; tooLong is set when the line had to be cut.
bool readLine(FILE *in, std::string &line, bool &tooLong) {
    line.clear();
    tooLong = false;
    // Kept as an int so that EOF stays distinct from every byte value.
    int c = fgetc(in);
    if (c == EOF) {
        // A read error looks the same as the end of the file here; parseScore tells them apart
        // with ferror. A last line without a newline still returns true, and the next call returns
        // false.
        return false;
    }
    while (c != EOF && c != '\n') {
        if (line.size() < MAX_LINE_LENGTH) {
            line += static_cast<char>(c);
        } else {
            // The rest of an overlong line is read but not stored, which bounds the memory used
            // and leaves the stream at the start of the next line.
            tooLong = true;
        }
        c = fgetc(in);
    }
    return true;
}

// The words of a line up to its comment: a word that begins with '#' starts
// the comment, while a '#' inside a word is a sharp, as in "f#3".
std::vector<std::string> statementWords(const std::string &line) {
    // For example, "bass f#3 # low" leaves "bass" and "f#3". A line that holds just a comment
    // leaves no words, and parseScore skips it.
    std::vector<std::string> words = splitWords(line);
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i][0] == '#') {
            words.resize(i);
            break;
        }
    }
    return words;
}

// What has been read so far. The have flags are needed because the values cannot show whether a
// statement was given: 0 is a valid fade-out, and the level has a default. The line numbers let
// checkWhole point at the right statement after the last line has been read.
struct ParseState {
    std::string file;
    Score score;
    bool haveLength = false;
    bool haveLevel = false;
    bool haveFadeOut = false;
    int fadeOutLine = 0;
    int lengthLine = 0;
};

bool parseLength(const std::vector<std::string> &words, int line, ParseState &state,
                 ToolError &error) {
    if (state.haveLength) {
        return fail(error, state.file, line, "the length is given twice");
    }
    uint32_t ms = 0;
    // The word count is tested first, since words[1] may not exist. Zero is refused, so an
    // accepted score is at least 1 ms long.
    if (words.size() != 2 || !parseWholeNumber(words[1], ms) || ms == 0 || ms > MAX_LENGTH_MS) {
        return fail(error, state.file, line,
                    "'length' needs one whole number of milliseconds from 1 to " +
                        std::to_string(MAX_LENGTH_MS));
    }
    state.score.lengthMs = ms;
    state.haveLength = true;
    state.lengthLine = line;
    return true;
}

bool parseLevel(const std::vector<std::string> &words, int line, ParseState &state,
                ToolError &error) {
    if (state.haveLevel) {
        return fail(error, state.file, line, "the level is given twice");
    }
    double db = 0.0;
    // Both ends of the range are allowed. Without a 'level' line the default in Score stands.
    if (words.size() != 2 || !parseReal(words[1], db) || db < -40.0 || db > -3.0) {
        return fail(error, state.file, line, "'level' needs one RMS level in dB from -40 to -3");
    }
    state.score.levelDb = db;
    state.haveLevel = true;
    return true;
}

bool parseFadeOut(const std::vector<std::string> &words, int line, ParseState &state,
                  ToolError &error) {
    if (state.haveFadeOut) {
        return fail(error, state.file, line, "the fade-out is given twice");
    }
    uint32_t ms = 0;
    // Zero is accepted and means no fade. Whether the fade fits the track is left to checkWhole,
    // because 'length' may come on a later line.
    if (words.size() != 2 || !parseWholeNumber(words[1], ms) || ms > MAX_LENGTH_MS) {
        return fail(error, state.file, line, "'fadeout' needs one whole number of milliseconds");
    }
    state.score.fadeOutMs = ms;
    state.haveFadeOut = true;
    state.fadeOutLine = line;
    return true;
}

bool parseSection(const std::vector<std::string> &words, int line, ParseState &state,
                  ToolError &error) {
    // Built up locally and added to the score only after every check, so the comparisons below
    // still see the previous section as the last one.
    Section section;
    if (words.size() < 3 || !parseWholeNumber(words[1], section.startMs)) {
        return fail(error, state.file, line,
                    "'section' needs a start in whole milliseconds and a tempo in beats per "
                    "minute");
    }
    if (!parseReal(words[2], section.bpm) || section.bpm < MIN_BPM || section.bpm > MAX_BPM) {
        return fail(error, state.file, line,
                    "bad tempo " + shown(words[2]) + " (beats per minute, from " +
                        std::to_string(static_cast<int>(MIN_BPM)) + " to " +
                        std::to_string(static_cast<int>(MAX_BPM)) + ")");
    }
    std::vector<Section> &sections = state.score.sections;
    // Tested before adding, so exactly MAX_SECTIONS sections are accepted.
    if (sections.size() == MAX_SECTIONS) {
        return fail(error, state.file, line,
                    "more than " + std::to_string(MAX_SECTIONS) + " sections");
    }
    if (sections.empty() && section.startMs != 0) {
        return fail(error, state.file, line, "the first section must start at 0");
    }
    // Starts must strictly increase, because renderScore ends each section where the next one
    // begins: an equal start would give an empty section, and an earlier one a span that ends
    // before it starts. With a previous start of 8000, 8000 is refused and 8001 accepted.
    if (!sections.empty() && section.startMs <= sections.back().startMs) {
        return fail(error, state.file, line,
                    "section starts at " + std::to_string(section.startMs) +
                        " ms, not after the previous one at " +
                        std::to_string(sections.back().startMs) + " ms");
    }
    // The words from the fourth on form the name, joined by single spaces; without them it stays
    // empty.
    for (size_t i = 3; i < words.size(); ++i) {
        section.name += (i > 3 ? " " : "") + words[i];
    }
    sections.push_back(section);
    return true;
}

// Adds the steps of one line to the voice's pattern in the latest section. A voice may use several
// lines there: the first creates the pattern and later ones extend it, so a long pattern can be
// split up.
bool parseVoiceLine(const std::vector<std::string> &words, Voice voice, int line, ParseState &state,
                    ToolError &error) {
    if (state.score.sections.empty()) {
        return fail(error, state.file, line,
                    "a voice line " + shown(words[0]) + " before any section");
    }
    Section &section = state.score.sections.back();
    Pattern *pattern = nullptr;
    // At most one pattern per voice can be found, since a new one is added below only when this
    // search fails.
    for (Pattern &existing : section.patterns) {
        if (existing.voice == voice) {
            pattern = &existing;
        }
    }
    size_t first = 1;
    double gain = 1.0;
    // A first word that reads as a number is taken as the gain, never as a step. Otherwise the
    // steps begin right after the voice's name.
    const bool gainGiven = words.size() > 1 && parseReal(words[1], gain);
    if (gainGiven) {
        // The gain applies to the whole pattern, so a second one further on would be ambiguous.
        if (pattern != nullptr) {
            return fail(error, state.file, line,
                        "the gain of " + shown(words[0]) +
                            " is set on its first line in the section only");
        }
        if (gain < 0.0 || gain > MAX_GAIN) {
            return fail(error, state.file, line, "gain " + shown(words[1]) + " is outside 0 to 4");
        }
        first = 2;
    }
    if (pattern == nullptr) {
        section.patterns.push_back(Pattern{});
        // The pointer is taken after push_back, which may move the vector's elements. It stays
        // valid for the rest of the call because no more patterns are added.
        pattern = &section.patterns.back();
        pattern->voice = voice;
        pattern->gain = static_cast<float>(gain);
        pattern->line = line;
    }
    // first is 1 without a gain and 2 with one, so both "kick" and "kick 0.8" are refused here.
    if (first >= words.size()) {
        return fail(error, state.file, line, "the line for " + shown(words[0]) + " has no steps");
    }
    for (size_t i = first; i < words.size(); ++i) {
        const bool ok = isDrum(voice)
                            ? addDrumSteps(words[i], voice, state.file, line, *pattern, error)
                            : addPitchedStep(words[i], voice, state.file, line, *pattern, error);
        if (!ok) {
            return false;
        }
        // This counts the steps from all of the voice's lines in the section, not just this one,
        // and is tested after each word so that a long line stops early.
        if (pattern->steps.size() > MAX_PATTERN_STEPS) {
            return fail(error, state.file, line,
                        "the pattern of " + shown(words[0]) + " is longer than " +
                            std::to_string(MAX_PATTERN_STEPS) + " steps");
        }
    }
    return true;
}

bool parseStatement(const std::vector<std::string> &words, int line, ParseState &state,
                    ToolError &error) {
    // parseScore passes on only lines that have words, so words[0] exists.
    const std::string &keyword = words[0];
    if (keyword == "length") {
        return parseLength(words, line, state, error);
    }
    if (keyword == "level") {
        return parseLevel(words, line, state, error);
    }
    if (keyword == "fadeout") {
        return parseFadeOut(words, line, state, error);
    }
    if (keyword == "section") {
        return parseSection(words, line, state, error);
    }
    for (const VoiceName &entry : VOICE_NAMES) {
        if (keyword == entry.name) {
            return parseVoiceLine(words, entry.voice, line, state, error);
        }
    }
    return fail(
        error, state.file, line,
        "unknown word " + shown(keyword) +
            " (expected length, level, fadeout, section, kick, snare, hat, bass, lead or pad)");
}

// Checks that hold across the whole score, once every line has been read.
bool checkWhole(const ParseState &state, int lastLine, ToolError &error) {
    const Score &score = state.score;
    // This comes first because a missing length leaves lengthMs at 0, and the test against the
    // last section would then report a misleading fault.
    if (!state.haveLength) {
        return fail(error, state.file, lastLine, "the score gives no 'length'");
    }
    if (score.sections.empty()) {
        return fail(error, state.file, lastLine, "the score has no section");
    }
    // Starts increase from section to section, so testing the last one covers them all. A start
    // equal to the length is refused too, since that section would have no time to sound. The
    // message points at the 'length' line.
    if (score.sections.back().startMs >= score.lengthMs) {
        return fail(error, state.file, state.lengthLine,
                    "the length " + std::to_string(score.lengthMs) +
                        " ms ends before the last section starts at " +
                        std::to_string(score.sections.back().startMs) + " ms");
    }
    // Without a 'fadeout' line the fade is 0 and cannot exceed the length, so fadeOutLine has been
    // set whenever it is used here.
    if (score.fadeOutMs > score.lengthMs) {
        return fail(error, state.file, state.fadeOutLine,
                    "the fade-out of " + std::to_string(score.fadeOutMs) +
                        " ms is longer than the track");
    }
    return true;
}

} // namespace

// Reads the stream to its end or to the first fault. The result is gathered in a local state and
// copied to score only at the very end, so a failed parse leaves the caller's score unchanged. The
// stream stays open for the caller to close.
bool parseScore(FILE *in, const std::string &name, Score &score, ToolError &error) {
    ParseState state;
    state.file = name;
    std::string text;
    bool tooLong = false;
    int line = 0;
    while (readLine(in, text, tooLong)) {
        // Blank and comment lines count as well, so the numbers in messages match the file.
        ++line;
        if (tooLong) {
            return fail(error, name, line,
                        "line longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
        }
        const std::vector<std::string> words = statementWords(text);
        if (!words.empty() && !parseStatement(words, line, state, error)) {
            return false;
        }
    }
    // Checked before checkWhole, so that a file cut short by a read error is not reported as
    // lacking its length or sections.
    if (ferror(in)) {
        return fail(error, name, line + 1, std::string("read error: ") + std::strerror(errno));
    }
    if (!checkWhole(state, line, error)) {
        return false;
    }
    score = state.score;
    return true;
}

bool parseScoreFile(const std::string &path, Score &score, ToolError &error) {
    FILE *in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return fail(error, path, 0, std::string("cannot be opened: ") + std::strerror(errno));
    }
    // The result is kept until the file is closed, so the handle is released on failure as well.
    const bool ok = parseScore(in, path, score, error);
    std::fclose(in);
    return ok;
}
