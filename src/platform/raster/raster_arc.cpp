// ArcTo: a line to the arc's first pixel, then the arc on the ellipse
// inscribed in the rectangle (see raster_ellipse.h), without its last pixel
// (like a line's end).
//
// Which pixels are on the arc. A pixel's direction is its folded offset (see
// raster_ellipse.h; its true offset from the integer centre
// ((left+right)/2, (top+bottom)/2) when the folded one is zero, +x for the
// centre itself); the rays run from the integer centre to the given points
// (+x for a point at the centre). Directions are swept once round from +x in
// the drawing direction: first the half-turn through the lower quadrants when
// clockwise, through the upper ones when counter-clockwise, then the other
// half-turn back to +x, following the ellipse's path quadrant by quadrant (a
// pixel that two quadrants share is passed twice). A pixel along +x opens the
// sweep as part of a quadrant of the first half-turn and closes it as part of
// one of the second; a start ray along +x opens it, an end ray along +x
// closes it.
//
// The arc holds the pixels swept from the start ray to the end ray, passing
// +x when the end ray comes first; when both rays point the same way it is
// the whole ellipse. A pixel exactly on a ray counts as past it when the ray
// lies in the first half-turn or along -x, and as short of it otherwise. The
// arc's first pixel is the one swept first from the start ray, its last (not
// drawn, the new current position) the one swept last; pixels in one
// direction (thin ellipses) come in the order of the ellipse's path.
//
// The sweep passes the four quadrants' traces one after the other, each
// along the trace or against it, and directions only turn one way along it:
// being past the start ray changes once in the whole sweep, and so does being
// short of the end ray. The arc's first pixel is the first copy past the
// start ray (the sweep's very first when none is), its last the last copy
// short of the end ray (the sweep's very last when none is); only where those
// two changes lie is ever searched for. Each quadrant's part of the arc is
// then one or two stretches of its trace, drawn where they meet the target.
//
// Ellipses larger than kTraceLimit are not traced (raster_arc_approx.cpp).
#include <algorithm>
#include <cmath>

#include "platform/raster/raster.h"
#include "platform/raster/raster_arc.h"
#include "platform/raster/raster_arc_find.h"

namespace raster {
namespace detail {

Sweep MakeSweep(const Ellipse& e, Point start, Point end, bool clockwise) {
    Sweep sweep{};
    sweep.startRay = {start.x - e.cx, start.y - e.cy};
    sweep.endRay = {end.x - e.cx, end.y - e.cy};
    if (sweep.startRay.x == 0 && sweep.startRay.y == 0) sweep.startRay = {1, 0};
    if (sweep.endRay.x == 0 && sweep.endRay.y == 0) sweep.endRay = {1, 0};
    sweep.clockwise = clockwise;
    sweep.start = AngleOf(sweep.startRay, clockwise, false);
    sweep.end = AngleOf(sweep.endRay, clockwise, true);
    sweep.startTiesPass = TiesPass(sweep.start);
    sweep.endTiesPass = TiesPass(sweep.end);
    sweep.wraps = Compare<i128>(sweep.start, sweep.end) >= 0;
    return sweep;
}

namespace {

constexpr i64 kTraceLimit = i64(1) << 16;  // widths + heights traced exactly
// Up to this the whole trace is cheaper than finding the parts needed.
constexpr i64 kWholeTraceLimit = 2048;
constexpr std::size_t kWholeStates = kWholeTraceLimit / 2 + 2;

// Finds the arc's ends, draws the line to its first pixel and every pixel
// of it but the last where they can reach the clip, and returns the last.
template <class Trace>
Point DrawTracedArc(const Target& target, const Clip& clip, const Pen& pen, Point current, const Sweep& s,
                    const Ellipse& e, const Trace& trace, bool visible) {
    const ArcFinder<Trace> finder(s, e, trace);
    const auto arc = e.uMax == 0 || e.qMax == 0 ? finder.Straight() : finder.Turning();
    if (!visible) return arc.last;
    const int width = std::min(pen.width, kMaxPenWidth);
    const Point last = arc.last;
    if (width > 1) {
        WideLine(target, clip, pen.color, width, current.x, current.y, arc.first.x, arc.first.y);
        if (!arc.any) return last;
        for (int j = 0; j < 4; ++j) {
            const QuadrantOf quadrant(e, PassOf(s, j).quadrant);
            for (const auto& part : arc.parts[j])
                if (!part.empty)
                    trace.Visit(part.from, part.to, quadrant, clip, [&](TracePoint st) {
                        const i64 x = quadrant.X(st), y = quadrant.Y(st);
                        if (x != last.x || y != last.y) PenDot(target, clip, pen.color, width, x, y);
                    });
        }
        return last;
    }
    if (arc.any) {
        // Every pixel of the arc is drawn, then the last one is given back
        // its colour; the line comes after, and may cross it.
        Pixel* held = clip.Contains(last.x, last.y) ? target.pixels + last.y * i64(target.stride) + last.x : nullptr;
        const Pixel heldColour = held ? *held : 0;
        // Thin arcs wholly inside the clip need no test per pixel.
        const bool inside = clip.Contains(e.left, e.top) && clip.Contains(e.right - 1, e.bottom - 1);
        const i64 stride = target.stride;
        for (int j = 0; j < 4; ++j) {
            const QuadrantOf quadrant(e, PassOf(s, j).quadrant);
            // x = x0 + dx p, y = y0 + dy q
            const i64 x0 = quadrant.X({0, 0}), y0 = quadrant.Y({0, 0});
            const i64 dx = quadrant.left ? 1 : -1, dy = quadrant.upper ? -1 : 1;
            for (const auto& part : arc.parts[j]) {
                if (part.empty) continue;
                if (inside) {
                    Pixel* origin = target.pixels + y0 * stride + x0;
                    const i64 stepQ = dy * stride;
                    trace.Visit(part.from, part.to, quadrant, clip,
                                [&](TracePoint st) { origin[dx * st.p + stepQ * st.q] = pen.color; });
                } else {
                    trace.Visit(part.from, part.to, quadrant, clip, [&](TracePoint st) {
                        const i64 x = x0 + dx * st.p, y = y0 + dy * st.q;
                        if (clip.Contains(x, y)) target.pixels[y * stride + x] = pen.color;
                    });
                }
            }
        }
        if (held) *held = heldColour;
    }
    ThinLine(target, clip, pen.color, current.x, current.y, arc.first.x, arc.first.y);
    return last;
}

TracePoint* WholeTraceBuffer() {
    thread_local TracePoint states[kWholeStates];
    return states;
}

}  // namespace
}  // namespace detail

Point ArcTo(const Target& target, const Pen& pen, Point current, std::int64_t left, std::int64_t top,
            std::int64_t right, std::int64_t bottom, Point start, Point end, bool clockwise) {
    using namespace detail;
    const Clip clip = ClipOf(target);
    const Ellipse e = MakeEllipse(left, top, right, bottom);
    if (e.a < 0 || e.b < 0) return current;  // an empty rectangle: nothing to draw
    const Sweep sweep = MakeSweep(e, start, end, clockwise);
    // Everything drawn lies within the rectangle and the current position,
    // widened by the pen.
    const int width = std::min(pen.width, kMaxPenWidth);
    const i64 reach = width <= 1 ? 0 : width / 2 + 1;
    const bool visible = !clip.Empty() && std::max<i64>(e.right - 1, current.x) + reach >= clip.left &&
                         std::min<i64>(e.left, current.x) - reach < clip.right &&
                         std::max<i64>(e.bottom - 1, current.y) + reach >= clip.top &&
                         std::min<i64>(e.top, current.y) - reach < clip.bottom;
    if (e.a + e.b > kTraceLimit) return DrawApproxArc(target, clip, pen, current, sweep, e, visible);
    const Zingl z(e.a, e.b);
    if (e.a + e.b <= kWholeTraceLimit) {
        TracePoint* states = WholeTraceBuffer();
        return DrawTracedArc(target, clip, pen, current, sweep, e, WholeTrace{states, TraceWhole(z, states, kWholeStates)},
                             visible);
    }
    return DrawTracedArc(target, clip, pen, current, sweep, e, PartialTrace{z, width <= 1 ? 0 : (width - 1) / 2},
                         visible);
}

}  // namespace raster
