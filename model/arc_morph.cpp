// The arc morph: every endpoint of a frame swings along a half circle about
// the midpoint of its start in one frame and its end in another.
#include "model_internal.h"

#include <GL/gl.h>
#include <cmath>

namespace {

// One endpoint on its way from `start` to `end`, in single precision, as the
// maths calls need it: the radius first, then the angle and the point.
struct ArcEndpoint {
    float hx, hy; // half of start minus end: from the midpoint to the start
    float radius; // half the distance from start to end
    float mx, my; // the midpoint, centre of the arc
    float px, py; // the point at the fraction
};

ArcEndpoint beginArc(double startX, double startY, double endX, double endY) {
    ArcEndpoint e{};
    e.hx = static_cast<float>((startX - endX) * 0.5);
    e.hy = static_cast<float>((startY - endY) * 0.5);
    e.radius = static_cast<float>(std::sqrt(static_cast<double>(e.hx * e.hx + e.hy * e.hy)));
    e.mx = static_cast<float>(startX - e.hx);
    e.my = static_cast<float>(startY - e.hy);
    return e;
}

// Places the endpoint at fraction t. An endpoint with hx >= 0 runs its phase
// with t, one with hx < 0 against it, so that each leaves its start as t
// grows; both then sweep ARC_HALF_TURN from the base angle.
void finishArc(ArcEndpoint &e, float t) {
    if (e.hx == 0.0f && e.hy == 0.0f) {
        // Start and end coincide: the endpoint stays there at every t.
        e.px = e.mx;
        e.py = e.my;
        return;
    }
    const float phase = e.hx >= 0.0f ? t : 1.0f - t;
    // The base angle stays in double: only the sum with the sweep is rounded
    // to single precision.
    double base;
    if (e.hx == 0.0f) {
        // Straight above or below: a quarter turn down or up, whatever the
        // sign of the zero.
        const double quarterTurn = 1.5707963267948966;
        base = e.hy > 0.0f ? quarterTurn : -quarterTurn;
    } else {
        base = std::atan(static_cast<double>(e.hy / e.hx));
    }
    const float angle = static_cast<float>(phase * ARC_HALF_TURN + base);
    e.px = static_cast<float>(e.mx + e.radius * std::cos(static_cast<double>(angle)));
    e.py = static_cast<float>(e.my + e.radius * std::sin(static_cast<double>(angle)));
}

} // namespace

void arcMorph(const LineArtModel *model, int source, int target, float t, float x, float y) {
    const LineFrame *from = findFrame(model, source);
    const LineFrame *to = findFrame(model, target);
    if (from == nullptr || to == nullptr) {
        return;
    }
    t = clampFraction(t);
    glBegin(GL_LINES);
    for (int32_t i = 0; i < to->count; ++i) {
        const LineSegment &end = to->segments[i];
        const LineSegment &start = pairedSegment(*from, i, end);
        // Both radii, then each endpoint's angle and point: computed once per
        // segment and shared by the five jittered copies.
        ArcEndpoint first = beginArc(start.x1, start.y1, end.x1, end.y1);
        ArcEndpoint second = beginArc(start.x2, start.y2, end.x2, end.y2);
        finishArc(first, t);
        finishArc(second, t);
        emitJitteredSegment(first.px + x, first.py + y, second.px + x, second.py + y);
    }
    glEnd();
}
