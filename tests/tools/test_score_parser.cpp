// The score reader: what a good score turns into, and a message naming the
// line for every kind of bad one.
#include "score_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// Feeds score texts to parseScoreText and parseScoreFile and checks either the Score that comes
// out or the file, line and message in the ToolError. One full score covers the accepted syntax, a
// table of short scores covers the refusals, and the demo's own score is read first as it stands
// and then with one voice line damaged at random. Each parse gets a fresh Score and ToolError, so
// no case depends on another. Line numbers count from 1 and 0 means no line at all, so inserting a
// line in a test text moves the numbers expected from it.
const char *const GOOD_SCORE = "# a comment line\n"
                               "length 4000   # ms\n"
                               "level -18.5\n"
                               "fadeout 500\n"
                               "\n"
                               "section 0 120 first part\n"
                               "  kick 0.8 x... X... | x.x. ....\n"
                               "  hat o.x.\n"
                               "  bass 1.5 a1 - . f#2 | bb1 -\n"
                               "  bass     c2 .\n"
                               "  pad 0.5 a3+c4+e4 - - .\n"
                               "section 2500 90.5\r\n"
                               "  lead e5 - - .\n"
                               "section 3000 60 quiet\n";

TEST(ScoreParser, ReadsEveryStatementOfAGoodScore) {
    Score score;
    ToolError error;
    ASSERT_TRUE(parseScoreText(GOOD_SCORE, score, error)) << error.line << ": " << error.message;
    EXPECT_EQ(score.lengthMs, 4000u);
    EXPECT_DOUBLE_EQ(score.levelDb, -18.5);
    EXPECT_EQ(score.fadeOutMs, 500u);
    // Sizes are checked with ASSERT, which leaves the test at once, because the indexing that
    // follows would read past the vector if a section, pattern or step were missing.
    ASSERT_EQ(score.sections.size(), 3u);

    const Section &first = score.sections[0];
    EXPECT_EQ(first.startMs, 0u);
    EXPECT_DOUBLE_EQ(first.bpm, 120.0);
    EXPECT_EQ(first.name, "first part");
    ASSERT_EQ(first.patterns.size(), 4u);

    const Pattern &kick = first.patterns[0];
    EXPECT_EQ(kick.voice, Voice::Kick);
    EXPECT_FLOAT_EQ(kick.gain, 0.8f);
    // Comment lines and blank lines count too: the kick is the seventh line of the text, although
    // only the fifth statement.
    EXPECT_EQ(kick.line, 7);
    // Spaces and the bar line only group the steps for the eye, so four groups of four give 16
    // steps.
    const std::string kickShape = "x...X...x.x....."; // the bar line is not a step
    ASSERT_EQ(kick.steps.size(), kickShape.size());
    for (size_t i = 0; i < kickShape.size(); ++i) {
        const Step &step = kick.steps[i];
        EXPECT_EQ(step.kind, kickShape[i] == '.' ? StepKind::Rest : StepKind::Hit) << "step " << i;
        if (kickShape[i] == 'x') {
            EXPECT_FLOAT_EQ(step.velocity, 1.0f) << "step " << i;
        } else if (kickShape[i] == 'X') {
            // The accent is only required to be louder than a plain hit; its exact velocity is
            // left open here.
            EXPECT_GT(step.velocity, 1.0f) << "step " << i;
        }
    }

    const Pattern &hat = first.patterns[1];
    EXPECT_EQ(hat.voice, Voice::Hat);
    EXPECT_FLOAT_EQ(hat.gain, 1.0f); // no gain given
    ASSERT_EQ(hat.steps.size(), 4u);
    EXPECT_EQ(hat.steps[0].kind, StepKind::Open);
    EXPECT_EQ(hat.steps[2].kind, StepKind::Hit);

    // The second bass line goes on with the same pattern.
    const Pattern &bass = first.patterns[2];
    EXPECT_EQ(bass.voice, Voice::Bass);
    // The gain comes from the first bass line. The second line gives none and must not set it back
    // to the default of 1.
    EXPECT_FLOAT_EQ(bass.gain, 1.5f);
    const StepKind bassKinds[] = {StepKind::Hit, StepKind::Hold, StepKind::Rest, StepKind::Hit,
                                  StepKind::Hit, StepKind::Hold, StepKind::Hit,  StepKind::Rest};
    // The zeros stand at holds and rests, where the loop compares no note. A number is 12 *
    // (octave + 1) plus the semitones above C, so F#2 is 12 * 3 + 6 = 42.
    const int bassNotes[] = {33, 0, 0, 42, 34, 0, 36, 0}; // A1, F#2, Bb1, C2
    ASSERT_EQ(bass.steps.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(bass.steps[i].kind, bassKinds[i]) << "step " << i;
        if (bassKinds[i] == StepKind::Hit) {
            EXPECT_EQ(bass.steps[i].noteCount, 1) << "step " << i;
            EXPECT_EQ(bass.steps[i].notes[0], bassNotes[i]) << "step " << i;
        }
    }

    const Pattern &pad = first.patterns[3];
    ASSERT_EQ(pad.steps.size(), 4u);
    ASSERT_EQ(pad.steps[0].noteCount, 3);
    EXPECT_EQ(pad.steps[0].notes[0], 57); // A3
    EXPECT_EQ(pad.steps[0].notes[1], 60); // C4
    EXPECT_EQ(pad.steps[0].notes[2], 64); // E4

    EXPECT_EQ(score.sections[1].startMs, 2500u);
    EXPECT_DOUBLE_EQ(score.sections[1].bpm, 90.5);
    // This section line ends in \r\n, so the carriage return must be dropped as white space and
    // not taken for a name.
    EXPECT_EQ(score.sections[1].name, "");
    // A section without any voice line is valid and simply holds no patterns.
    EXPECT_TRUE(score.sections[2].patterns.empty());
}

// Note names against their MIDI numbers (A4 = 69, middle C = C4 = 60).
TEST(ScoreParser, NoteNames) {
    // The octave belongs to the letter and the accidental is applied afterwards, so it can cross
    // into the next octave: cb4 is 60 - 1 = 59, one below c4, and not 71.
    const struct {
        const char *name;
        int midi;
    } cases[] = {{"a4", 69},  {"c4", 60},  {"c0", 12},  {"b8", 119}, {"f#3", 54},
                 {"bb3", 58}, {"cb4", 59}, {"e#4", 65}, {"g#5", 80}, {"d2", 38}};
    for (const auto &c : cases) {
        Score score;
        ToolError error;
        const std::string text = std::string("length 100\nsection 0 120\nlead ") + c.name + "\n";
        ASSERT_TRUE(parseScoreText(text, score, error)) << c.name << ": " << error.message;
        EXPECT_EQ(score.sections[0].patterns[0].steps[0].notes[0], c.midi) << c.name;
    }
}

// One refused score with the fault expected from it. `what` also becomes the test's name, so it
// has to stay unique once everything but letters and digits is turned into '_'.
struct BadScore {
    const char *what;
    std::string text;
    int line;
    const char *fragment; // a part of the message that says what is wrong
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadScore. It prints the short label in place of a dump of the struct, whose text can hold
// thousands of characters or control bytes.
void PrintTo(const BadScore &c, std::ostream *os) {
    *os << c.what;
}

class BadScoreTest : public ::testing::TestWithParam<BadScore> {};

TEST_P(BadScoreTest, NamesTheLineAndTheFault) {
    const BadScore &c = GetParam();
    Score score;
    ToolError error;
    ASSERT_FALSE(parseScoreText(c.text, score, error));
    EXPECT_EQ(error.file, "test.score");
    EXPECT_EQ(error.line, c.line) << error.message;
    // Only a fragment is looked for, so the rest of the message can be reworded without touching
    // the table.
    EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.message;
}

const std::string SCORE_HEAD = "length 1000\nsection 0 120\n"; // lines 1 and 2

// A score of `count` sections, one a millisecond, after its length line.
std::string manySections(int count) {
    std::string text = "length 100000\n";
    for (int i = 0; i < count; ++i) {
        text += "section " + std::to_string(i) + " 120\n";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScoreTest,
    ::testing::Values(
        BadScore{"empty", "", 0, "no 'length'"},
        BadScore{"no length", "section 0 120\nkick x\n", 2, "no 'length'"},
        BadScore{"no section", "# nothing\nlength 100\n\n", 3, "no section"},
        BadScore{"unknown word", SCORE_HEAD + "kik x...\n", 3, "unknown word 'kik'"},
        BadScore{"length twice", SCORE_HEAD + "length 900\n", 3, "twice"},
        BadScore{"length zero", "length 0\n", 1, "'length'"},
        BadScore{"length too long", "length 600001\n", 1, "'length'"},
        BadScore{"length not a number", "length 1e3\n", 1, "'length'"},
        BadScore{"length extra word", "length 100 ms\n", 1, "'length'"},
        BadScore{"level too loud", "level -1\n", 1, "'level'"},
        BadScore{"level not a number", "level loud\n", 1, "'level'"},
        BadScore{"level twice", "level -14\nlevel -12\n", 2, "twice"},
        BadScore{"fade-out longer than track", "fadeout 2000\n" + SCORE_HEAD, 1,
                 "longer than the track"},
        BadScore{"section without tempo", "length 100\nsection 0\n", 2, "tempo"},
        BadScore{"tempo too slow", "length 100\nsection 0 10\n", 2, "bad tempo '10'"},
        BadScore{"tempo not a number", "length 100\nsection 0 fast\n", 2, "bad tempo 'fast'"},
        BadScore{"tempo not finite", "length 100\nsection 0 nan\n", 2, "bad tempo 'nan'"},
        BadScore{"first section late", "length 100\nsection 10 120\n", 2, "start at 0"},
        BadScore{"sections out of order", SCORE_HEAD + "section 500 120\nsection 500 120\n", 4,
                 "not after the previous one"},
        BadScore{"section after the end", "length 100\nsection 0 120\nsection 100 120\n", 1,
                 "ends before the last section"},
        BadScore{"voice before section", "length 100\nkick x...\n", 2, "before any section"},
        BadScore{"drum step", SCORE_HEAD + "snare x.y.\n", 3, "bad drum step 'y'"},
        BadScore{"open kick", SCORE_HEAD + "kick o...\n", 3, "hat only"},
        BadScore{"bad note", SCORE_HEAD + "bass h2\n", 3, "bad note 'h2'"},
        BadScore{"octave out of range", SCORE_HEAD + "bass a9\n", 3, "bad note 'a9'"},
        BadScore{"bad accidental", SCORE_HEAD + "bass ax3\n", 3, "bad note 'ax3'"},
        BadScore{"empty chord note", SCORE_HEAD + "pad a3++c4\n", 3, "bad note ''"},
        BadScore{"chord on the lead", SCORE_HEAD + "lead a3+c4\n", 3, "only the pad"},
        BadScore{"chord too big", SCORE_HEAD + "pad a3+b3+c4+d4+e4+f4+g4\n", 3, "more than 6"},
        BadScore{"hold first", SCORE_HEAD + "lead - a4\n", 3, "no note before it"},
        BadScore{"hold after rest", SCORE_HEAD + "lead a4 . -\n", 3, "no note before it"},
        BadScore{"no steps", SCORE_HEAD + "kick 0.5\n", 3, "no steps"},
        BadScore{"gain too big", SCORE_HEAD + "kick 5 x...\n", 3, "outside 0 to 4"},
        BadScore{"gain negative", SCORE_HEAD + "kick -1 x...\n", 3, "outside 0 to 4"},
        BadScore{"gain set twice", SCORE_HEAD + "kick 1 x...\nkick 0.5 x...\n", 4, "first line"},
        BadScore{"pattern too long", SCORE_HEAD + "hat " + std::string(1025, 'x') + "\n", 3,
                 "longer than 1024 steps"},
        BadScore{"too many sections", manySections(1001), 1002, "more than 1000 sections"},
        BadScore{"line too long", SCORE_HEAD + "hat " + std::string(5000, '.') + "\n", 3,
                 "line longer"},
        BadScore{"control bytes", SCORE_HEAD + std::string("kick x\x01.\n"), 3,
                 "bad drum step '?'"},
        BadScore{"byte zero", SCORE_HEAD + std::string("kick x", 6) + std::string(1, '\0') + "\n",
                 3, "bad drum step '?'"}),
    [](const ::testing::TestParamInfo<BadScore> &test) {
        // GoogleTest accepts only letters, digits and underscores in a test name and refuses
        // duplicates, so "fade-out longer than track" becomes fade_out_longer_than_track.
        std::string name;
        for (const char *p = test.param.what; *p != '\0'; ++p) {
            // isalnum is undefined for negative values, which a plain char can have, hence the
            // cast.
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(ScoreParser, UnreadableFileIsLineZeroWithTheReason) {
    Score score;
    ToolError error;
    ASSERT_FALSE(parseScoreFile("/nonexistent/soundtrack.score", score, error));
    EXPECT_EQ(error.file, "/nonexistent/soundtrack.score");
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(error.message.find("No such file"), std::string::npos) << error.message;
}

// Reads in binary mode so that the bytes arrive unchanged. A file that can't be opened gives an
// empty string and no error here; the damage test notices it by finding no voice lines.
std::string demoScoreText() {
    std::ifstream in(QUILLMERE_DEMO_SCORE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The demo's own score: it parses, lasts 195 to 200 s, and has a section
// starting at each moment where the pictures change.
TEST(ScoreParser, DemoScoreHasASectionAtEachChangeOfScene) {
    Score score;
    ToolError error;
    ASSERT_TRUE(parseScoreFile(QUILLMERE_DEMO_SCORE, score, error))
        << error.line << ": " << error.message;
    EXPECT_GE(score.lengthMs, 195000u);
    EXPECT_LE(score.lengthMs, 200000u);
    // The start has to match to the millisecond. Further sections between these moments are
    // allowed.
    for (uint32_t change : {30000u, 31024u, 65000u, 126083u, 169377u, 191974u}) {
        const bool found = std::any_of(score.sections.begin(), score.sections.end(),
                                       [&](const Section &s) { return s.startMs == change; });
        EXPECT_TRUE(found) << "no section starts at " << change << " ms";
    }
}

// The demo's score cut into lines, without their line ends.
std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline removes only the '\n', so a '\r' stays in the line. A newline at the very end adds
    // no empty line, and the entry at index i is line i + 1 of the text.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Compares the whole first word after any indentation, so comments, blank lines and the other
// statements are left out.
bool isVoiceLine(const std::string &line) {
    std::istringstream in(line);
    std::string first;
    in >> first;
    for (const char *voice : {"kick", "snare", "hat", "bass", "lead", "pad"}) {
        if (first == voice) {
            return true;
        }
    }
    return false;
}

// Any bytes on a line give either a score or a fault named at that line; run
// under the sanitizers this also shows that nothing is read out of bounds.
// Each input is the demo's score up to one of its voice lines, that line
// damaged with bytes overwritten, inserted or cut off by a fixed-seed
// generator of the test's own. The lines before it are the demo's own and
// the score is whole without the lines after it, so the damaged line is the
// only place a fault can be.
TEST(ScoreParser, NamesTheDamagedLineOfADamagedScore) {
    const std::vector<std::string> lines = linesOf(demoScoreText());
    std::vector<size_t> voiceLines;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (isVoiceLine(lines[i])) {
            voiceLines.push_back(i);
        }
    }
    // Also guards the remainder by voiceLines.size() below, which would divide by zero.
    ASSERT_FALSE(voiceLines.empty());
    // There is no '\n' here, so an edit can never split the line and shift the numbering. The
    // string holds a NUL in its middle, which is why its length is taken with sizeof less the
    // terminator and not with strlen.
    const char alphabet[] = "x.-|+#ab0123456789 \t\r\0\xff-e.e5";
    uint32_t state = 12345;
    // A linear congruential generator that relies on unsigned wrap-around at 32 bits. The low bits
    // of such a generator repeat after short periods, so the lowest eight are dropped; the first
    // draw is 342300. Adding, removing or reordering a call changes every later round.
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        const size_t damaged = voiceLines[next() % voiceLines.size()];
        std::string line = lines[damaged];
        const int edits = 1 + static_cast<int>(next() % 6);
        // A cut at position 0 empties the line, and the next draw would then take a remainder by
        // zero, so the edits stop there.
        for (int e = 0; e < edits && !line.empty(); ++e) {
            const size_t at = next() % line.size();
            const char c = alphabet[next() % (sizeof alphabet - 1)];
            switch (next() % 3) {
            case 0:
                line[at] = c;
                break;
            case 1:
                // `at` is below the size, so the byte goes in front of an existing one and is
                // never appended at the end.
                line.insert(line.begin() + static_cast<long>(at), c);
                break;
            default:
                line.resize(at);
                break;
            }
        }
        std::string text;
        for (size_t i = 0; i < damaged; ++i) {
            text += lines[i] + "\n";
        }
        text += line + "\n";
        Score score;
        ToolError error;
        // Both outcomes are valid, since damage can leave a correct line, for example by turning
        // one step into another or by cutting the line to nothing.
        if (parseScoreText(text, score, error)) {
            ASSERT_FALSE(score.sections.empty());
            EXPECT_LT(score.sections.back().startMs, score.lengthMs);
        } else {
            ++refused;
            // `damaged` counts from 0 and error lines from 1.
            EXPECT_EQ(error.line, static_cast<int>(damaged) + 1)
                << "round " << round << ": " << error.message << " for " << line;
            EXPECT_FALSE(error.message.empty()) << "round " << round;
        }
    }
    // Without this the test would also pass if every damaged score were accepted, and the line
    // number would never have been compared.
    EXPECT_GT(refused, 0) << "no damaged line reached the check of the line named";
}

} // namespace
