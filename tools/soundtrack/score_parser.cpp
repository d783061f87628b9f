// Score text reader: one statement per line; a word that starts with '#'
// starts a comment, which runs to the end of the line. The format
// is described in README.md beside this file.
#include "score_parser.h"

#include "score_words.h"

#include <cerrno>
#include <cstring>

namespace {

// Counts the characters kept, not the newline: a line of 4096 passes and one of 4097 is refused.
// It bounds the memory that one line can take.
constexpr size_t kMaxLineLength = 4096;

struct VoiceName {
    const char *name;
    Voice voice;
};

constexpr VoiceName kVoiceNames[] = {
    {"kick", Voice::Kick}, {"snare", Voice::Snare}, {"hat", Voice::Hat},
    {"bass", Voice::Bass}, {"lead", Voice::Lead},   {"pad", Voice::Pad},
};

// Reads one line without its end-of-line. Returns false at the end of the
// stream when nothing was read; *tooLong is set when the line had to be cut.
bool readLine(FILE *in, std::string *line, bool *tooLong) {
    line->clear();
    *tooLong = false;
    int c = fgetc(in);
    // Only an immediate end of stream returns false. An empty line returns true with empty text,
    // so parseScore still counts it, and a last line without a newline is returned before the next
    // call reports the end.
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        // The excess is read but not stored, so the stream still ends up at the start of the next
        // line.
        if (line->size() < kMaxLineLength)
            *line += static_cast<char>(c);
        else
            *tooLong = true;
        c = fgetc(in);
    }
    return true;
}

// Splits at blanks and drops the comment: "bass f#3 - # low" gives "bass", "f#3" and "-".
std::vector<std::string> splitTokens(const std::string &line) {
    std::vector<std::string> tokens;
    std::string current;
    for (char c : line) {
        if (c == '#' && current.empty())
            break; // a comment; a '#' inside a word is a sharp, as in "f#3"
        // The file is opened in binary mode, so a carriage return before the newline arrives here
        // and must count as a blank, or it would stick to the last word.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
            if (!current.empty())
                tokens.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}

// The score under construction, with what the checks need besides. The flags are separate because
// a value cannot show whether it was given: the level has a default, and a fade-out of 0 is legal.
// The line numbers let checkWhole point at a statement long after it was read.
struct ParseState {
    Score score;
    bool haveLength = false;
    bool haveLevel = false;
    bool haveFadeOut = false;
    int fadeOutLine = 0;
    int lengthLine = 0;
};

bool parseLength(const std::vector<std::string> &tokens, int line, ParseState *state,
                 ScoreError *error) {
    if (state->haveLength)
        return fail(error, line, "the length is given twice");
    uint32_t ms = 0;
    if (tokens.size() != 2 || !parseWholeNumber(tokens[1], &ms) || ms == 0 || ms > kMaxLengthMs)
        return fail(error, line,
                    "'length' needs one whole number of milliseconds from 1 to " +
                        std::to_string(kMaxLengthMs));
    state->score.lengthMs = ms;
    state->haveLength = true;
    state->lengthLine = line;
    return true;
}

// Without this statement the default level from Score stays in force. The range test can rely on
// plain comparisons because parseReal refuses NaN and infinity.
bool parseLevel(const std::vector<std::string> &tokens, int line, ParseState *state,
                ScoreError *error) {
    if (state->haveLevel)
        return fail(error, line, "the level is given twice");
    double db = 0.0;
    if (tokens.size() != 2 || !parseReal(tokens[1], &db) || db < -40.0 || db > -3.0)
        return fail(error, line, "'level' needs one RMS level in dB from -40 to -3");
    state->score.levelDb = db;
    state->haveLevel = true;
    return true;
}

// Zero is accepted and means no fade. The comparison with the track's length waits for checkWhole,
// since 'length' may come on a later line.
bool parseFadeOut(const std::vector<std::string> &tokens, int line, ParseState *state,
                  ScoreError *error) {
    if (state->haveFadeOut)
        return fail(error, line, "the fade-out is given twice");
    uint32_t ms = 0;
    if (tokens.size() != 2 || !parseWholeNumber(tokens[1], &ms) || ms > kMaxLengthMs)
        return fail(error, line, "'fadeout' needs one whole number of milliseconds");
    state->score.fadeOutMs = ms;
    state->haveFadeOut = true;
    state->fadeOutLine = line;
    return true;
}

// Opens a new section, to which the voice lines that follow belong. It is built in a local and
// appended only once its values have passed.
bool parseSection(const std::vector<std::string> &tokens, int line, ParseState *state,
                  ScoreError *error) {
    Section section;
    if (tokens.size() < 3 || !parseWholeNumber(tokens[1], &section.startMs))
        return fail(error, line,
                    "'section' needs a start in whole milliseconds and a tempo in beats per "
                    "minute");
    if (!parseReal(tokens[2], &section.bpm) || section.bpm < kMinBpm || section.bpm > kMaxBpm)
        return fail(error, line,
                    "bad tempo " + shown(tokens[2]) + " (beats per minute, from " +
                        std::to_string(static_cast<int>(kMinBpm)) + " to " +
                        std::to_string(static_cast<int>(kMaxBpm)) + ")");
    std::vector<Section> &sections = state->score.sections;
    if (sections.size() == kMaxSections)
        return fail(error, line, "more than " + std::to_string(kMaxSections) + " sections");
    // Together these two tests keep the sections sorted, without gaps at the start and without two
    // at one time: starts of 0, 8000 and 8000 fail at the third. checkWhole relies on this order.
    if (sections.empty() && section.startMs != 0)
        return fail(error, line, "the first section must start at 0");
    if (!sections.empty() && section.startMs <= sections.back().startMs)
        return fail(error, line,
                    "section starts at " + std::to_string(section.startMs) +
                        " ms, not after the previous one at " +
                        std::to_string(sections.back().startMs) + " ms");
    // The remaining words are the name, joined by single spaces whatever the spacing in the file.
    // With none the name stays empty.
    for (size_t i = 3; i < tokens.size(); ++i)
        section.name += (i > 3 ? " " : "") + tokens[i];
    sections.push_back(section);
    return true;
}

// Adds steps to the voice's pattern in the latest section. Further lines for the same voice extend
// that pattern: "kick 0.8 x... x..." followed by "kick x.x." makes one pattern of 12 steps at gain
// 0.8.
bool parseVoiceLine(const std::vector<std::string> &tokens, Voice voice, int line,
                    ParseState *state, ScoreError *error) {
    if (state->score.sections.empty())
        return fail(error, line, "a voice line " + shown(tokens[0]) + " before any section");
    Section &section = state->score.sections.back();
    // Points into section.patterns, so it must be set again after a push_back, which may move the
    // elements.
    Pattern *pattern = nullptr;
    for (Pattern &existing : section.patterns)
        if (existing.voice == voice)
            pattern = &existing;
    size_t first = 1;
    double gain = 1.0;
    // A first word that reads as a number is the gain. No step can be mistaken for one: notes
    // begin with a letter, and "." or "-" alone is not a number to parseReal. If it fails, gain
    // keeps its 1.0.
    const bool gainGiven = tokens.size() > 1 && parseReal(tokens[1], &gain);
    if (gainGiven) {
        if (pattern != nullptr)
            return fail(error, line,
                        "the gain of " + shown(tokens[0]) +
                            " is set on its first line in the section only");
        if (gain < 0.0 || gain > kMaxGain)
            return fail(error, line, "gain " + shown(tokens[1]) + " is outside 0 to 4");
        first = 2;
    }
    if (pattern == nullptr) {
        section.patterns.push_back(Pattern{});
        pattern = &section.patterns.back();
        pattern->voice = voice;
        pattern->gain = static_cast<float>(gain);
        pattern->line = line;
    }
    // A gain alone is not enough. The empty pattern added above does no harm, as the failure makes
    // parseScore drop the whole score.
    if (first >= tokens.size())
        return fail(error, line, "the line for " + shown(tokens[0]) + " has no steps");
    for (size_t i = first; i < tokens.size(); ++i) {
        const bool ok = isDrum(voice) ? addDrumSteps(tokens[i], voice, line, pattern, error)
                                      : addPitchedStep(tokens[i], voice, line, pattern, error);
        if (!ok)
            return false;
        // Counts the steps from all of the voice's lines in this section, and exactly
        // kMaxPatternSteps is still allowed. Testing after each word is enough, since the line
        // limit bounds how far one word can overshoot.
        if (pattern->steps.size() > kMaxPatternSteps)
            return fail(error, line,
                        "the pattern of " + shown(tokens[0]) + " is longer than " +
                            std::to_string(kMaxPatternSteps) + " steps");
    }
    return true;
}

// Needs at least one token; parseScore skips lines that have none. Keywords must match exactly,
// including case.
bool parseStatement(const std::vector<std::string> &tokens, int line, ParseState *state,
                    ScoreError *error) {
    const std::string &keyword = tokens[0];
    if (keyword == "length")
        return parseLength(tokens, line, state, error);
    if (keyword == "level")
        return parseLevel(tokens, line, state, error);
    if (keyword == "fadeout")
        return parseFadeOut(tokens, line, state, error);
    if (keyword == "section")
        return parseSection(tokens, line, state, error);
    for (const VoiceName &entry : kVoiceNames)
        if (keyword == entry.name)
            return parseVoiceLine(tokens, entry.voice, line, state, error);
    return fail(
        error, line,
        "unknown word " + shown(keyword) +
            " (expected length, level, fadeout, section, kick, snare, hat, bass, lead or pad)");
}

// Checks that hold across the whole score, once every line has been read.
bool checkWhole(const ParseState &state, int lastLine, ScoreError *error) {
    const Score &score = state.score;
    if (!state.haveLength)
        return fail(error, lastLine, "the score gives no 'length'");
    if (score.sections.empty())
        return fail(error, lastLine, "the score has no section");
    // Starts only increase, so testing the last section covers them all. An equal start is refused
    // too, as that section would last no time: with a length of 10000, a start of 9999 is the
    // latest allowed.
    if (score.sections.back().startMs >= score.lengthMs)
        return fail(error, state.lengthLine,
                    "the length " + std::to_string(score.lengthMs) +
                        " ms ends before the last section starts at " +
                        std::to_string(score.sections.back().startMs) + " ms");
    // A fade over the whole track is allowed. Without a 'fadeout' line the value is 0 and cannot
    // fail here, so fadeOutLine is always a real line when reported.
    if (score.fadeOutMs > score.lengthMs)
        return fail(error, state.fadeOutLine,
                    "the fade-out of " + std::to_string(score.fadeOutMs) +
                        " ms is longer than the track");
    return true;
}

} // namespace

// Stops at the first fault. The caller's score is assigned only after every check has passed, so a
// failed read leaves it as it was.
bool parseScore(FILE *in, Score *score, ScoreError *error) {
    ParseState state;
    std::string text;
    bool tooLong = false;
    int line = 0;
    while (readLine(in, &text, &tooLong)) {
        ++line;
        if (tooLong)
            return fail(error, line,
                        "line longer than " + std::to_string(kMaxLineLength) + " characters");
        const std::vector<std::string> tokens = splitTokens(text);
        if (!tokens.empty() && !parseStatement(tokens, line, &state, error))
            return false;
    }
    // The loop ends alike at the end of the stream and on a read error. Without this test a score
    // cut short by an error could be accepted as complete.
    if (ferror(in))
        return fail(error, line + 1, std::string("read error: ") + std::strerror(errno));
    if (!checkWhole(state, line, error))
        return false;
    *score = state.score;
    return true;
}

bool parseScoreFile(const char *path, Score *score, ScoreError *error) {
    FILE *in = std::fopen(path, "rb");
    if (in == nullptr)
        return fail(error, 0, std::strerror(errno));
    // The result is held so that the stream is closed on failure as well; parseScore leaves
    // closing to its caller.
    const bool ok = parseScore(in, score, error);
    std::fclose(in);
    return ok;
}
