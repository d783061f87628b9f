// Turns drawing commands into polylines. Shapes are placed through an affine
// transform so a shape can be moved, scaled, mirrored and turned by `use`.
#include "stroke_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace {

constexpr double PI = 3.14159265358979323846;
// `use` may nest shapes this deep; deeper means a shape uses itself.
constexpr int MAX_NESTING = 16;
// Default resolution of curves: one segment per this many degrees of arc.
constexpr double DEGREES_PER_ARC_SEGMENT = 15.0;
constexpr int ELLIPSE_SEGMENTS = 20;
constexpr int WAVE_SEGMENTS_PER_CYCLE = 8;
// Most segments one curve may take; a whole frame holds a few hundred.
constexpr double MAX_CURVE_SEGMENTS = 10000.0;

// p' = (a x + b y + tx, c x + d y + ty)
struct Transform {
    double a, b, c, d, tx, ty;
};

constexpr Transform IDENTITY = {1, 0, 0, 1, 0, 0};

Point apply(const Transform &t, Point p) {
    return {t.a * p.x + t.b * p.y + t.tx, t.c * p.x + t.d * p.y + t.ty};
}

// The parent transform after a local one: translate, then turn, then scale.
Transform compose(const Transform &parent, double x, double y, double sx, double sy,
                  double degrees) {
    const double r = degrees * PI / 180.0;
    const double cs = std::cos(r);
    const double sn = std::sin(r);
    const Transform local = {cs * sx, -sn * sy, sn * sx, cs * sy, x, y};
    return {parent.a * local.a + parent.b * local.c,
            parent.a * local.b + parent.b * local.d,
            parent.c * local.a + parent.d * local.c,
            parent.c * local.b + parent.d * local.d,
            parent.a * local.tx + parent.b * local.ty + parent.tx,
            parent.c * local.tx + parent.d * local.ty + parent.ty};
}

const ShapeDef *findShape(const Description &description, const std::string &name) {
    // The last definition of a name wins, so a later file can redraw a shape.
    for (auto it = description.shapes.rbegin(); it != description.shapes.rend(); ++it) {
        if (it->name == name) {
            return &*it;
        }
    }
    return nullptr;
}

// The curve's segment count: the number written at `countIndex`, else
// `fallback`; 0 when that is not a whole number from 1 to MAX_CURVE_SEGMENTS.
int curveSegments(const Command &command, size_t countIndex, double fallback) {
    const double n = command.numbers.size() > countIndex ? command.numbers[countIndex] : fallback;
    if (!(n >= 1.0 && n <= MAX_CURVE_SEGMENTS) || n != std::floor(n)) {
        return 0;
    }
    return static_cast<int>(n);
}

struct Builder {
    const Description &description;
    const FrameDef &frame;
    std::vector<Stroke> &strokes;
    std::vector<int> &strokeLines;
    ToolError &error;
    int commandLine; // line of the frame's command being expanded
    size_t drawn;    // segments of the strokes so far
};

// Adds a stroke drawn by the frame's current command, unless the frame would
// then hold more segments than a frame may.
bool addStroke(Builder &builder, Stroke stroke) {
    builder.drawn += strokeSegmentCount(stroke);
    if (builder.drawn > static_cast<size_t>(MAX_FRAME_SEGMENTS)) {
        return fail(builder.error, builder.frame.where.file, builder.commandLine,
                    "frame " + std::to_string(builder.frame.index) + " draws more than " +
                        std::to_string(MAX_FRAME_SEGMENTS) + " segments");
    }
    builder.strokes.push_back(std::move(stroke));
    builder.strokeLines.push_back(builder.commandLine);
    return true;
}

bool expand(Builder &builder, const std::vector<Command> &commands, const Transform &t, int depth);

Stroke arcStroke(const Transform &t, double cx, double cy, double rx, double ry, double a0,
                 double a1, int n) {
    Stroke stroke;
    for (int i = 0; i <= n; ++i) {
        const double a = (a0 + (a1 - a0) * i / n) * PI / 180.0;
        stroke.push_back(apply(t, {cx + rx * std::cos(a), cy + ry * std::sin(a)}));
    }
    return stroke;
}

// The width of `text` in glyph units, or -1 when a character has no glyph.
double textWidth(const Builder &builder, const std::string &text, std::string &missing) {
    double width = 0.0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        double advance = GLYPH_SPACE_WIDTH;
        if (c != ' ') {
            const ShapeDef *glyph = findShape(builder.description, std::string("glyph:") + c);
            if (glyph == nullptr) {
                missing = std::string(1, text[i]);
                return -1.0;
            }
            advance = glyph->advance;
        }
        width += advance + (i + 1 < text.size() ? GLYPH_LETTER_GAP : 0.0);
    }
    return width;
}

bool expandText(Builder &builder, const Command &command, const Transform &t, int depth) {
    const double size = command.numbers[2];
    const double unit = size / GLYPH_CAP_HEIGHT;
    std::string missing;
    const double width = textWidth(builder, command.word, missing);
    if (width < 0.0) {
        return fail(builder.error, command.where.file, command.where.line,
                    "the stroke font has no glyph for " + quoteWord(missing));
    }
    // (x, y) is the left end of the baseline, or its middle for ctext.
    double penX = command.numbers[0] - (command.op == "ctext" ? width * unit * 0.5 : 0.0);
    const double top = command.numbers[1] - size;
    for (const char raw : command.word) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        double advance = GLYPH_SPACE_WIDTH;
        if (c != ' ') {
            const ShapeDef *glyph = findShape(builder.description, std::string("glyph:") + c);
            if (!expand(builder, glyph->commands, compose(t, penX, top, unit, unit, 0.0),
                        depth + 1)) {
                return false;
            }
            advance = glyph->advance;
        }
        penX += (advance + GLYPH_LETTER_GAP) * unit;
    }
    return true;
}

bool expandCommand(Builder &builder, const Command &command, const Transform &t, int depth) {
    const std::vector<double> &n = command.numbers;
    const std::string &op = command.op;
    if (op == "line" || op == "loop") {
        Stroke stroke;
        for (size_t i = 0; i + 1 < n.size(); i += 2) {
            stroke.push_back(apply(t, {n[i], n[i + 1]}));
        }
        if (op == "loop") {
            stroke.push_back(stroke.front());
        }
        return addStroke(builder, std::move(stroke));
    }
    if (op == "arc" || op == "ellipse") {
        const bool full = op == "ellipse";
        const double a0 = full ? -90.0 : n[4];
        const double a1 = full ? 270.0 : n[5];
        const double fallback =
            full ? ELLIPSE_SEGMENTS
                 : std::max(2.0, std::ceil(std::fabs(a1 - a0) / DEGREES_PER_ARC_SEGMENT));
        const int count = curveSegments(command, full ? 4 : 6, fallback);
        if (count < 1) {
            return fail(builder.error, command.where.file, command.where.line,
                        "'" + op + "' needs a whole segment count from 1 to " +
                            std::to_string(static_cast<int>(MAX_CURVE_SEGMENTS)));
        }
        return addStroke(builder, arcStroke(t, n[0], n[1], n[2], n[3], a0, a1, count));
    }
    if (op == "wave") {
        // wave x0 y x1 amplitude cycles [n]: a sine line from x0 to x1 about y.
        const int count =
            curveSegments(command, 5, std::max(4.0, std::ceil(n[4] * WAVE_SEGMENTS_PER_CYCLE)));
        if (count < 1) {
            return fail(builder.error, command.where.file, command.where.line,
                        "'wave' needs a whole segment count from 1 to " +
                            std::to_string(static_cast<int>(MAX_CURVE_SEGMENTS)));
        }
        Stroke stroke;
        for (int i = 0; i <= count; ++i) {
            const double f = static_cast<double>(i) / count;
            stroke.push_back(
                apply(t, {n[0] + (n[2] - n[0]) * f, n[1] - n[3] * std::sin(2.0 * PI * n[4] * f)}));
        }
        return addStroke(builder, std::move(stroke));
    }
    if (op == "text" || op == "ctext") {
        return expandText(builder, command, t, depth);
    }
    // use NAME x y [sx [sy [degrees]]]; sy defaults to sx.
    const ShapeDef *shape = findShape(builder.description, command.word);
    if (shape == nullptr) {
        return fail(builder.error, command.where.file, command.where.line,
                    "no shape named " + quoteWord(command.word));
    }
    const double sx = n.size() > 2 ? n[2] : 1.0;
    const double sy = n.size() > 3 ? n[3] : sx;
    const double degrees = n.size() > 4 ? n[4] : 0.0;
    return expand(builder, shape->commands, compose(t, n[0], n[1], sx, sy, degrees), depth + 1);
}

bool expand(Builder &builder, const std::vector<Command> &commands, const Transform &t, int depth) {
    if (depth > MAX_NESTING) {
        // The place of the first command too deep, or "?" for an empty shape.
        const SourceLine where = commands.empty() ? SourceLine{"?", 0} : commands.front().where;
        return fail(builder.error, where.file, where.line,
                    "shapes nest more than " + std::to_string(MAX_NESTING) +
                        " deep (does a shape use itself?)");
    }
    for (const Command &command : commands) {
        if (!expandCommand(builder, command, t, depth)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool buildFrameStrokes(const Description &description, const FrameDef &frame,
                       std::vector<Stroke> &strokes, std::vector<int> &strokeLines,
                       ToolError &error) {
    Builder builder{description, frame, strokes, strokeLines, error, 0, 0};
    for (const Command &command : frame.commands) {
        builder.commandLine = command.where.line;
        if (!expandCommand(builder, command, IDENTITY, 0)) {
            return false;
        }
    }
    return true;
}
