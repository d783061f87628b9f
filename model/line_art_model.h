// line_art_model.h - the line-art model: a model file read into memory, and the
// operations that draw its frames as trembling, hand-sketched GL lines.
//
// HOW TO USE
//   LineArtModel *model = loadModel("data/model.PXQ");   // null on failure
//   ... every video frame, with a GL context current and no glBegin open:
//   drawFrame(model, 3, 0.0f, 490.0f);
//   morphFrames(model, 6, 7, t, 100.0f, 490.0f);
//   sparkleField(347, 53, 455, 115, 0.2f);
//   ... at shutdown:
//   releaseModel(model);
//
// THE MODEL FILE
//   A text file read line by line into a buffer of MODEL_LINE_MAX bytes, so a
//   longer line is read in pieces that each count as a line. The first byte
//   alone decides what a line is:
//     "M %d %d"           frame count, header value: begins a (new) model
//     "F %d %d"           frame index, segment count: begins that frame
//     "V %lf %lf %lf %lf" x1 y1 x2 y2 of the current frame's next segment
//   Every other line is ignored (blank, indented, lower-case, any text).
//   Choices for files that break that order (none of them ever reads or
//   writes outside an array, or leaves a value uninitialised):
//     - F and V records before the first M record are ignored.
//     - A number that is missing or does not parse reads as 0.
//     - An M or F number that does not fit 32 signed bits refuses the file;
//       it is never read wrapped.
//     - A frame count below 0 or above MODEL_FRAME_COUNT_MAX refuses the file.
//     - A segment count of 0 or below makes the frame empty.
//     - V records with no current frame, or past the frame's segment count,
//       are ignored.
//     - A frame's `count` is the number of segments its V records filled, so
//       fewer V records than the F record announced give a shorter frame,
//       never segments without coordinates. The segment array grows with the
//       V records actually read, so an absurd count costs no memory.
//     - Frames that no F record names are empty (count 0, segments null).
//     - A later M record releases the model an earlier one began; a repeated
//       F record releases the segments it replaces.
//
// OWNERSHIP
//   loadModel and loadModelFromStream return a model that the caller owns:
//   the record, the frame table and one segment array per frame, each a
//   malloc allocation. releaseModel frees all of it (null is accepted).
//   Nothing in this library changes a model once it is loaded.
//
// ON FAILURE
//   loadModel returns null when the file cannot be opened or is no regular
//   file (a FIFO, a device or a directory, also through a symbolic link: it
//   is refused without a read, and opening it never waits for a writer),
//   holds no M record, names a frame index outside 0..frameCount-1 in an F
//   record, has a refused frame count or an M or F number outside 32 bits, or
//   when an allocation fails. A failed load releases all it allocated and
//   closes the file; nothing is printed. A read error ends the
//   reading like the end of the file, and the model read so far is returned.
//   loadModelFromStream behaves the same but leaves the stream open.
//
//   The drawing operations report nothing. Given a null model, or a frame
//   index outside 0..frameCount-1, they draw nothing at all (no GL call) and
//   take no random value. The sparkle field reads no model.
//
// DRAWING
//   Every operation must be called with a GL context current and no GL batch
//   open. Each line effect opens exactly one glBegin(GL_LINES) batch, draws the
//   frame's segments in index order, each as JITTER_PASSES jittered copies
//   (every vertex moved by drand48() * JITTER_RANGE on x, then on y, so never
//   left of or above its nominal point), and closes the batch, also when the
//   frame has no segments. Only drawFrame (SKETCH_COLOR, before each segment)
//   and sparkleField (SPARKLE_COLOR, once) set a colour; every other effect
//   draws in whatever colour is current.
//
// WHAT IT DOES NOT DO
//   It seeds no random generator, sets no GL state other than the current
//   colour, allocates nothing while drawing, and keeps no state between calls
//   except the ping-pong morph's one record. It is not thread-safe: call it
//   from the thread that owns the GL context.
//
// Randomness comes only from the C library's drand48 stream, shared by every
// operation; each operation's draws are listed beside it below.
#pragma once

#include <cstdint>
#include <cstdio>

// One straight line of a drawing, in canvas units (origin top left, y down).
struct LineSegment {
    double x1;
    double y1;
    double x2;
    double y2;
};

// One drawing of the model: `count` segments, drawn in this order.
struct LineFrame {
    int32_t count;
    LineSegment *segments;
};

// The loaded model. `frameCount` and `headerValue` are the M record's two
// numbers as read; `frames` holds exactly `frameCount` entries, entry k being
// frame index k.
struct LineArtModel {
    int32_t frameCount;
    int32_t headerValue;
    LineFrame *frames;
};

// An RGBA colour handed to glColor4f.
struct LineColor {
    float red;
    float green;
    float blue;
    float alpha;
};

// Copies drawn of every segment, and the scale of each vertex's displacement.
inline constexpr int JITTER_PASSES = 5;
inline constexpr double JITTER_RANGE = 10.0;

// Bytes of the loader's line buffer, the terminating NUL included.
inline constexpr int MODEL_LINE_MAX = 100;

// Largest frame count the loader accepts; the frame table is allocated up
// front, so a larger count would cost memory the file does not justify.
inline constexpr int32_t MODEL_FRAME_COUNT_MAX = 65536;

// The logical canvas spanned by the program's projection, in canvas units.
inline constexpr float CANVAS_WIDTH = 800.0f;
inline constexpr float CANVAS_HEIGHT = 600.0f;

// Colour of plain drawings (GL clamps the red to 1 when drawing) and of the
// sparkle field's points. Blending is never enabled, so alpha has no effect.
inline constexpr LineColor SKETCH_COLOR = {1.1f, 0.9f, 1.0f, 0.1f};
inline constexpr LineColor SPARKLE_COLOR = {1.0f, 1.0f, 1.0f, 0.1f};

// The ping-pong morph swaps its frames when the phase falls from above the
// high mark to below the low mark between two calls.
inline constexpr double PINGPONG_HIGH_PHASE = 0.999;
inline constexpr double PINGPONG_LOW_PHASE = 0.001;

// The angle an endpoint of the arc morph sweeps as its phase runs 0 to 1.
inline constexpr double ARC_HALF_TURN = 3.14;

// Start values of the scale effect's bounding box minimum (the maximum starts
// at 0); they take part in the pivot for drawings that lie beyond them.
inline constexpr float SCALE_BOX_MIN_X_START = 1024.0f;
inline constexpr float SCALE_BOX_MIN_Y_START = 768.0f;

// Divisor of the sparkle field's acceptance wave sin(u / 0.3).
inline constexpr double SPARKLE_WAVE_SCALE = 0.3;

// --- Loading -----------------------------------------------------------------

// Reads the model file at `path`. Returns the model, owned by the caller, or
// null on failure (see ON FAILURE). Prints nothing.
LineArtModel *loadModel(const char *path);

// Reads a model from an open stream (a file, or bytes through fmemopen) to its
// end. The stream stays open; the caller closes it.
LineArtModel *loadModelFromStream(FILE *stream);

// Frees every segment array, the frame table and the record. Accepts null.
void releaseModel(LineArtModel *model);

// --- Drawing -----------------------------------------------------------------

// Draws frame `frame` moved by (x, y), SKETCH_COLOR set before each segment.
// 20 drand48 values and 10 vertices per segment.
void drawFrame(const LineArtModel *model, int frame, float x, float y);

// Draws every segment of `target` blended by t (clamped to [0, 1]) from its
// paired segment of `source` (segment i, or segment 0 where `source` has no
// segment i), moved by (x, y). 20 drand48 values per target segment.
void morphFrames(const LineArtModel *model, int source, int target, float t, float x, float y);

// Morphs between `first` and `second` with the phase (time AND period) /
// period, exchanging the two each time the phase falls from its top to its
// bottom between calls. One shared record carries the pair across calls.
void pingPongMorph(const LineArtModel *model, int first, int second, uint32_t time, uint32_t period,
                   float x, float y);

// Like morphFrames, but every endpoint swings along a half circle about the
// midpoint of its start and end. 20 drand48 values per target segment.
void arcMorph(const LineArtModel *model, int source, int target, float t, float x, float y);

// Draws frame `frame` scaled by `scale` about its pivot (half its bounding
// box's size), the pivot placed at (x, y). 20 drand48 values per segment.
void scaleFrame(const LineArtModel *model, int frame, float x, float y, float scale);

// Draws frame `frame` with every endpoint pulled by t (clamped to [0, 1])
// toward a random point of the canvas, moved by (x, y). 24 drand48 values per
// segment: 4 for the targets, then 20 for the jitter.
void scatterFrame(const LineArtModel *model, int frame, float x, float y, float t);

// Scatters single points over the rectangle from corner (x1, y1) to corner
// (x2, y2) in one GL_POINTS batch, SPARKLE_COLOR set once before it. Makes
// |x2 - x1 * (y2 - y1)| * density tries of 3 drand48 values each.
void sparkleField(float x1, float y1, float x2, float y2, float density);
