// The model generator: the drawing description read into frames, resampling
// to a segment count, the model file's text and how the demo's loader reads
// it back, and the errors it reports.
#include "description_parser.h"
#include "frame_builder.h"
#include "line_art_model.h"
#include "model_writer.h"
#include "resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <string>
#include <vector>

namespace {

// The frames a description text builds and the model file written from
// them, or a failure with its message.
struct Built {
    // True only when parsing, building and formatting all succeeded. When it is false, a later
    // stage may never have run, so `frames` and `model` mean nothing and only `error` is worth
    // checking.
    bool ok;
    std::string error; // as make_model prints it: "file:line: what"
    // Look a frame up by its own `index`, not by its position here: a description that draws
    // frames 65535 and 2 gives two entries.
    std::vector<FrameSegments> frames;
    std::string model;
};

// Takes a description through the whole generator in memory, with no files. The fixed name
// "test.draw" is what the expected messages below start with, so changing it here breaks them.
Built build(const std::string &text) {
    Built result{false, "", {}, ""};
    Description description;
    ToolError error;
    // The && chain stops at the first stage that fails, so `error` describes that stage and no
    // later one runs on half-made input.
    result.ok = parseDescriptionText(text, "test.draw", description, error) &&
                buildFrames(description, result.frames, error) &&
                formatModel(result.frames, result.model, error);
    result.error = describeError(error);
    return result;
}

// Compares in order and by direction: the same line with its ends swapped does not match. The 1e-9
// tolerance absorbs the rounding of sines, cosines and scales, such as 10 x cos 45 degrees in the
// arc case.
void expectSegments(const std::vector<Segment> &got, const std::vector<Segment> &want) {
    // A size mismatch must stop here, or the loop could read past the end of `got`. ASSERT_EQ
    // returns from this helper only; the calling test carries on with its next statement.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9) << "segment " << i;
        EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9) << "segment " << i;
        EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9) << "segment " << i;
        EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9) << "segment " << i;
    }
}

// One call of resampleStrokes and its result. A stroke is a list of points joined in turn, so
// three points make two segments.
struct ResampleCase {
    // Becomes the last part of the test's name through the lambda given to the instantiation, so
    // it must be unique within the suite and free of spaces and punctuation.
    const char *name;
    std::vector<Stroke> strokes;
    // Subtracted from each point: with (100, 500), a stroke from (110, 520) to (130, 520) becomes
    // one from (10, 20) to (30, 20).
    double atX, atY;
    // The number of segments wanted in total over the strokes; 0 keeps them as drawn, without
    // cuts.
    int target;
    std::vector<Segment> want;
    // For each resulting segment, the position in `strokes` of the stroke it came from, so it is
    // as long as `want`. Strokes of length 1 and 3 brought to 4 segments give 0, 1, 1, 1.
    std::vector<size_t> fromStroke;
};

// Instantiated under the prefix "Cases", these tests run as suite Cases/Resample. That keeps them
// apart from the plain TEST(Resample, ...) below, which belongs to a suite without a fixture.
class Resample : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(Resample, SplitsTheLongestPiecesUntilTheCountIsReached) {
    const ResampleCase &c = GetParam();
    std::vector<Segment> got;
    std::vector<size_t> fromStroke;
    ASSERT_TRUE(resampleStrokes(c.strokes, c.atX, c.atY, c.target, got, fromStroke));
    expectSegments(got, c.want);
    // Comparing whole vectors checks the length too, so a missing or extra stroke index fails even
    // when the segments are right.
    EXPECT_EQ(fromStroke, c.fromStroke);
}

// An L of lengths 30 and 10 brought to 4 segments takes two cuts: 30/1 is
// above 10/1, then 30/2 = 15 still is, so the pieces are 3 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resample,
    ::testing::Values(ResampleCase{"as_drawn",
                                   {{{0, 0}, {30, 0}, {30, 10}}},
                                   0,
                                   0,
                                   0,
                                   {{0, 0, 30, 0}, {30, 0, 30, 10}},
                                   {0, 0}},
                      ResampleCase{"longest_first",
                                   {{{0, 0}, {30, 0}, {30, 10}}},
                                   0,
                                   0,
                                   4,
                                   {{0, 0, 10, 0}, {10, 0, 20, 0}, {20, 0, 30, 0}, {30, 0, 30, 10}},
                                   {0, 0, 0, 0}},
                      ResampleCase{"tie_goes_to_the_earlier_segment",
                                   {{{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}},
                                   0,
                                   0,
                                   3,
                                   {{0, 0, 5, 0}, {5, 0, 10, 0}, {0, 5, 10, 5}},
                                   {0, 0, 1}},
                      ResampleCase{"offset_taken_off",
                                   {{{110, 520}, {130, 520}}},
                                   100,
                                   500,
                                   2,
                                   {{10, 20, 20, 20}, {20, 20, 30, 20}},
                                   {0, 0}},
                      // The pieces of a later stroke's split segment stay with that stroke.
                      ResampleCase{"split_pieces_keep_their_stroke",
                                   {{{0, 0}, {1, 0}}, {{0, 5}, {3, 5}}},
                                   0,
                                   0,
                                   4,
                                   {{0, 0, 1, 0}, {0, 5, 1, 5}, {1, 5, 2, 5}, {2, 5, 3, 5}},
                                   {0, 1, 1, 1}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Cutting can only add segments. Three points already make two, which cannot become one; an empty
// list leaves nothing to cut up to 5; and a single point makes no segment, which is refused even
// when the target is 0.
TEST(Resample, RefusesStrokesWithMoreSegmentsThanTheCountOrNoneAtAll) {
    std::vector<Segment> got;
    std::vector<size_t> fromStroke;
    EXPECT_FALSE(resampleStrokes({{{0, 0}, {1, 0}, {1, 1}}}, 0, 0, 1, got, fromStroke));
    EXPECT_FALSE(resampleStrokes({}, 0, 0, 5, got, fromStroke));
    EXPECT_FALSE(resampleStrokes({{{3, 3}}}, 0, 0, 0, got, fromStroke));
}

// A complete description that draws exactly one frame, and the segments it must give. `want` is
// relative to the frame's `at` offset: with `at 10 20`, the line from (10, 20) to (40, 60) becomes
// (0, 0) to (30, 40).
struct DrawCase {
    const char *name;
    const char *text;
    std::vector<Segment> want;
};

class Draw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Draw, CommandsExpandToTheseSegments) {
    const DrawCase &c = GetParam();
    const Built b = build(c.text);
    ASSERT_TRUE(b.ok) << b.error;
    // Shape and glyph blocks add no frame of their own, so one frame is expected even where the
    // text has several blocks. The check also guards the frames[0] that follows.
    ASSERT_EQ(b.frames.size(), 1u);
    expectSegments(b.frames[0].segments, c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Draw,
    ::testing::Values(
        DrawCase{"line_at_offset",
                 "frame 3 at 10 20\n  line 10 20 40 60 # comment\nend\n",
                 {{0, 0, 30, 40}}},
        DrawCase{"loop_closes",
                 "frame 0\n loop 0 0 4 0 4 3\nend\n",
                 {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 0}}},
        // Quarter arc of radius 10 about (0, 0) from 0 to 90 degrees (y down).
        DrawCase{"arc",
                 "frame 0\n arc 0 0 10 10 0 90 2\nend\n",
                 {{10, 0, 7.0710678118654755, 7.0710678118654755},
                  {7.0710678118654755, 7.0710678118654755, 0, 10}}},
        DrawCase{"wave",
                 "frame 0\n wave 0 50 100 8 1 4\nend\n",
                 {{0, 50, 25, 42}, {25, 42, 50, 50}, {50, 50, 75, 58}, {75, 58, 100, 50}}},
        // The shape is scaled by 2 and turned a quarter (x onto y), then
        // moved to (5, 5); the nested use moves it 1 to the right first.
        DrawCase{"use_scaled_turned_nested",
                 "shape bar\n line 0 0 10 0\nend\nshape two\n use bar 1 0\nend\n"
                 "frame 0\n use two 5 5 2 2 90\nend\n",
                 {{5, 7, 5, 27}}},
        DrawCase{"mirrored_use",
                 "shape bar\n line 0 0 10 0\nend\nframe 0\n use bar 50 0 -1 1\nend\n",
                 {{50, 0, 40, 0}}},
        // Glyphs of width 2: "II" is 2 + 1.2 + 2 units wide, size 12 makes a
        // unit 2, so ctext about x = 100 starts at 100 - 5.2.
        DrawCase{"ctext_in_the_stroke_font",
                 "glyph I 2\n line 1 0 1 6\nend\nframe 0\n ctext 100 40 12 \"ii\"\nend\n",
                 {{96.8, 28, 96.8, 40}, {103.2, 28, 103.2, 40}}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

struct ErrorCase {
    const char *name;
    // A std::string, unlike the text of DrawCase, because some cases join pieces at run time, such
    // as a caption of 88 repeated letters.
    std::string text;
    // A fragment to be found anywhere in the error. Where it begins with "test.draw:N:" it also
    // pins the line blamed; otherwise only the wording is checked.
    const char *message;
};

// Shapes that double at each level, so that frame 0 on line 21 draws
// 2^4 x 10000 segments through one `use`.
const std::string DOUBLING_SHAPES = "shape s0\n ellipse 0 0 5 5 10000\nend\n"
                                    "shape s1\n use s0 0 0\n use s0 1 0\nend\n"
                                    "shape s2\n use s1 0 0\n use s1 1 0\nend\n"
                                    "shape s3\n use s2 0 0\n use s2 1 0\nend\n"
                                    "shape s4\n use s3 0 0\n use s3 1 0\nend\n"
                                    "frame 0\n use s4 0 0\nend\n";

// Shapes each scaled by 1e300, so that frame 0 on line 8 has points at
// infinity and at 0 x infinity.
const std::string OVERFLOWING_SCALE = "shape bar\n line 0 0 1 1\nend\n"
                                      "shape big\n use bar 0 0 1e300\nend\n"
                                      "frame 0\n use big 0 0 1e300\nend\n";

class Errors : public ::testing::TestWithParam<ErrorCase> {};

// Each text must fail in one of the three stages of build(); the test does not care which, only
// that the message contains the expected fragment.
TEST_P(Errors, NameTheLineAndWhatIsWrong) {
    const ErrorCase &c = GetParam();
    const Built b = build(c.text);
    EXPECT_FALSE(b.ok);
    // The error is printed on a mismatch, which shows the actual wording when a message has been
    // changed on purpose.
    EXPECT_NE(b.error.find(c.message), std::string::npos) << b.error;
}

// Record lengths count the V, four spaces and the numbers written out without exponents. -1e22
// takes 24 characters and -1e21 takes 23, so record_one_character_over is 5 + 3 x 24 + 23 = 100.
// The doubling shapes give 16 x 10000 = 160000 segments, above the 100000 allowed. A shape that
// uses itself is caught by the limit on nesting depth. In escaped bytes the backslash itself
// becomes \x5c, so it cannot be mistaken for the start of an escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Errors,
    ::testing::Values(
        ErrorCase{"unknown_command", "frame 0\n  circle 1 2 3\nend\n",
                  "test.draw:2: unknown command 'circle'"},
        ErrorCase{"not_a_number", "frame 0\n  line 0 0 abc 1\nend\n",
                  "test.draw:2: 'line' expects a finite number, not 'abc'"},
        ErrorCase{"text_short_of_its_numbers", "frame 0\n  text 5 5\nend\n",
                  "test.draw:2: 'text' takes 3 numbers, not 2"},
        ErrorCase{"odd_coordinates", "frame 0\n  line 0 0 1 1 2\nend\n", "needs x y pairs"},
        ErrorCase{"open_block", "\nframe 0\n  line 0 0 1 1\n", "test.draw:2: block is not closed"},
        ErrorCase{"command_outside_a_block", "line 0 0 1 1\n", "test.draw:1: expected"},
        ErrorCase{"frame_index_out_of_range", "frame 1e12\n line 0 0 1 1\nend\n",
                  "test.draw:1: 'frame' needs a frame index from 0 to 65535"},
        ErrorCase{"frame_index_not_in_digits", "frame 1e1\n line 0 0 1 1\nend\n",
                  "test.draw:1: 'frame' needs a frame index from 0 to 65535"},
        ErrorCase{"segment_count_not_in_digits", "frame 1 segments 4.0\n line 0 0 1 1\nend\n",
                  "test.draw:1: 'frame' expects 'at X Y' and 'segments N'"},
        ErrorCase{"coordinate_not_finite", "frame 0\n  line 0 0 nan 1\nend\n",
                  "test.draw:2: 'line' expects a finite number, not 'nan'"},
        ErrorCase{"frame_twice", "frame 1\n line 0 0 1 1\nend\nframe 1\n line 0 0 1 1\nend\n",
                  "test.draw:4: frame 1 is drawn twice"},
        ErrorCase{"too_many_segments", "frame 2 segments 1\n line 0 0 1 0 1 1\nend\n",
                  "frame 2 draws 2 segments, more than its 'segments 1'"},
        ErrorCase{"nothing_drawn", "frame 2\nend\n", "frame 2 draws 0 segments"},
        ErrorCase{"curve_count_not_whole", "frame 0\n arc 0 0 5 5 0 90 2.5\nend\n",
                  "'arc' needs a whole segment count from 1 to 10000"},
        ErrorCase{"wave_of_too_many_cycles", "frame 0\n wave 0 0 10 1 1e30\nend\n",
                  "'wave' needs a whole segment count"},
        ErrorCase{"unknown_shape", "frame 0\n use boat 0 0\nend\n", "no shape named 'boat'"},
        // Bytes of a binary input reach the message escaped.
        ErrorCase{"raw_bytes_outside_a_block", "\x7f\x1b[2J\n",
                  "test.draw:1: expected 'shape NAME', 'glyph C WIDTH' or 'frame N ...', not "
                  "'\\x7f\\x1b[2J'"},
        ErrorCase{"raw_bytes_as_a_command", "frame 0\n \xff\xfe\\ 1\nend\n",
                  "test.draw:2: unknown command '\\xff\\xfe\\x5c'"},
        ErrorCase{"raw_bytes_in_a_frame_line", "frame 0 \x01\n line 0 0 1 1\nend\n", "not '\\x01'"},
        ErrorCase{"raw_bytes_as_a_number", "frame 0\n line 0 0 1 \x80\nend\n",
                  "'line' expects a finite number, not '\\x80'"},
        ErrorCase{"raw_bytes_as_a_shape_name", "frame 0\n use \xc3\xa9 0 0\nend\n",
                  "no shape named '\\xc3\\xa9'"},
        ErrorCase{"raw_byte_without_a_glyph", "frame 0\n text 0 0 6 \x07\nend\n",
                  "no glyph for '\\x07'"},
        ErrorCase{"missing_glyph", "frame 0\n text 0 0 6 Q\nend\n", "no glyph for 'Q'"},
        // What the demo's loader could not read as the drawings say.
        ErrorCase{"frame_index_above_the_loaders_limit", "frame 70000\n line 0 0 1 1\nend\n",
                  "test.draw:1: 'frame' needs a frame index from 0 to 65535"},
        ErrorCase{"segment_count_beyond_reason", "frame 0 segments 999999999\n line 0 0 1 1\nend\n",
                  "test.draw:1: 'frame' takes at most 100000 segments, not 999999999"},
        ErrorCase{"drawing_beyond_reason", DOUBLING_SHAPES,
                  "test.draw:21: frame 0 draws more than 100000 segments"},
        // "# frame 0: " and 89 characters: the last, 'F', would begin a line.
        ErrorCase{"caption_longer_than_a_line",
                  "frame 0 : " + std::string(88, 'x') + "F\n line 0 0 1 1\nend\n",
                  "test.draw:1: the caption of frame 0 makes its comment 100 characters long, "
                  "more than the 99 of a model-file line"},
        ErrorCase{"coordinate_of_a_hundred_digits", "frame 0\n line 0 0 1e100 5\nend\n",
                  "test.draw:2: frame 0 has a segment from (0, 0) to (1e+100, 5): its record "
                  "takes 109 characters, more than the 99 of a model-file line"},
        ErrorCase{"record_longer_than_a_line", "frame 0\n\n line -1e23 -1e23 -2e23 -2e23\nend\n",
                  "test.draw:3: frame 0 has a segment from (-1e+23, -1e+23) to (-2e+23, -2e+23): "
                  "its record takes 103 characters"},
        ErrorCase{"record_one_character_over", "frame 0\n line -1e22 -1e22 -1e22 -1e21\nend\n",
                  "test.draw:2: frame 0 has a segment from (-1e+22, -1e+22) to (-1e+22, -1e+21): "
                  "its record takes 100 characters"},
        ErrorCase{"scale_beyond_a_double", OVERFLOWING_SCALE,
                  "test.draw:8: frame 0 has a segment whose coordinates overflow"},
        ErrorCase{"shape_uses_itself",
                  "shape loop\n use loop 0 0\nend\nframe 0\n use loop 0 0\nend\n",
                  "nest more than"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Pins the file's exact text. Trailing zeros go (2.5, not 2.50), -0.001 becomes 0 and not -0, and
// 1e3 is written as 1000.
TEST(ModelText, RecordsInIndexOrderWithTwoDecimalsAndCaptions) {
    // Given as frame 3, then frame 0, to show that the writer sorts by index. The M line's 4 is
    // the highest index plus one; frames 1 and 2 get no record. An empty caption leaves out the
    // colon too.
    const std::vector<FrameSegments> frames = {
        {3, "", {{1.004, -0.001, 2.5, 1e3}}, {"a.draw", 9}, {10}},
        {0, "a dot", {{-12.345, 7, 0.1, 0.25}, {0, 0, 1, 1}}, {"a.draw", 1}, {2, 3}},
    };
    // Filled beforehand so that the comparison also shows formatModel replacing the text instead
    // of appending to it.
    std::string text = "left alone";
    ToolError error;
    ASSERT_TRUE(formatModel(frames, text, error)) << describeError(error);
    EXPECT_EQ(text, "# Quillmere line-art model, written by make_model from data/drawings.\n"
                    "M 4 0\n"
                    "\n# frame 0: a dot\n"
                    "F 0 2\n"
                    "V -12.35 7 0.1 0.25\n"
                    "V 0 0 1 1\n"
                    "\n# frame 3\n"
                    "F 3 1\n"
                    "V 1 0 2.5 1000\n");
}

// The demo's own loader reads the model file written for these drawings,
// taken to their limits, as the drawings say: every frame, every segment,
// each coordinate rounded to two decimals.
TEST(ModelText, ReadsBackThroughTheLoaderAsDrawn) {
    // Several cases sit just inside a limit that an Errors case crosses. The caption has 88
    // characters after the 11 of "# frame 0: ", making 99, and the longest record is 5 + 3 x 24 +
    // 22 = 99. The last case cuts one line of 100000 units into 100000 pieces of one unit.
    const struct {
        const char *name;
        std::string text;
    } cases[] = {
        {"longest_caption", "frame 0 : " + std::string(87, 'x') + "F\n line 0 0 1 1\nend\n"},
        {"last_frame_index", "frame 65535\n line 0 0 1 1\nend\nframe 2\n line 5 5 6 6\nend\n"},
        {"longest_record", "frame 0\n line -1e22 -1e22 -1e22 -1e20\nend\n"},
        {"rounded_to_two_decimals", "frame 1\n line -12.345 0.004 1e-9 -0.006\nend\n"},
        {"most_segments", "frame 0 segments 100000\n line 0 0 100000 0\nend\n"},
    };
    for (const auto &c : cases) {
        // The cases share one test, so this puts the case's name into each failure message. A
        // failed ASSERT ends the whole loop, not just the current case.
        SCOPED_TRACE(c.name);
        const Built b = build(c.text);
        ASSERT_TRUE(b.ok) << b.error;
        // The stream reads directly from the string's own buffer, so `b` must stay alive and
        // unchanged until it is closed. The cast is needed because fmemopen takes a non-const
        // pointer; mode "r" only reads.
        FILE *stream = fmemopen(const_cast<char *>(b.model.data()), b.model.size(), "r");
        ASSERT_NE(stream, nullptr);
        LineArtModel *model = loadModelFromStream(stream);
        // Closed before the model is checked, so a null model does not leave the stream open. The
        // loaded model is used without it from here on.
        std::fclose(stream);
        ASSERT_NE(model, nullptr);
        int frameCount = 0;
        for (const FrameSegments &frame : b.frames) {
            // The expected count is the highest index plus one, not the number of frames drawn:
            // frames 65535 and 2 give 65536.
            frameCount = std::max(frameCount, frame.index + 1);
            const LineFrame &loaded = model->frames[frame.index];
            // The counts must agree before the loop below indexes `loaded.segments` by positions
            // taken from the drawn frame.
            ASSERT_EQ(loaded.count, static_cast<int32_t>(frame.segments.size()))
                << "frame " << frame.index;
            for (size_t i = 0; i < frame.segments.size(); ++i) {
                const Segment &want = frame.segments[i];
                const LineSegment &got = loaded.segments[i];
                // Rounding to two decimals moves a value by at most this much: 0.004 reads back as
                // 0 and -0.006 as -0.01. Near 1e22 neighbouring doubles are about two million
                // apart, so there the same tolerance demands the identical value.
                constexpr double HALF_A_HUNDREDTH = 0.005;
                EXPECT_NEAR(got.x1, want.x1, HALF_A_HUNDREDTH) << "segment " << i;
                EXPECT_NEAR(got.y1, want.y1, HALF_A_HUNDREDTH) << "segment " << i;
                EXPECT_NEAR(got.x2, want.x2, HALF_A_HUNDREDTH) << "segment " << i;
                EXPECT_NEAR(got.y2, want.y2, HALF_A_HUNDREDTH) << "segment " << i;
            }
        }
        EXPECT_EQ(model->frameCount, frameCount);
        // The test owns the model that the loader returned, so it is released once per case, after
        // the last read from it.
        releaseModel(model);
    }
}

} // namespace
