// The traces of the traced arcs (raster_arc.cpp): where each quadrant's
// copies of a trace state lie, the sweep's four passes over them, and the two
// ways of holding a trace: whole, in a buffer, or taken up only where needed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "platform/raster/raster_sweep.h"
#include "platform/raster/raster_trace.h"

namespace raster::detail {

// One quadrant's copy of a state of the trace.
struct QuadrantOf {
    const Ellipse& e;
    int quadrant;
    bool left, upper;
    QuadrantOf(const Ellipse& ellipse, int k) : e(ellipse), quadrant(k), left(k == 1 || k == 2), upper(k >= 2) {}
    i64 X(TracePoint s) const { return left ? e.cx - e.ox - (e.uMax - s.p) : e.cx + (e.uMax - s.p); }
    i64 Y(TracePoint s) const { return upper ? e.cy - e.oy - s.q : e.cy + s.q; }
    Vec Direction(TracePoint s) const {
        const i64 u = e.uMax - s.p;
        return DirectionOf({left ? -u : u, upper ? -s.q : s.q}, {X(s) - e.cx, Y(s) - e.cy});
    }
    // The states whose pixels lie in [x0, x1) x [y0, y1), as a box of (p, q).
    void Box(i64 x0, i64 y0, i64 x1, i64 y1, TracePoint& lo, TracePoint& hi) const {
        const i64 uLo = left ? e.cx - e.ox - (x1 - 1) : x0 - e.cx;
        const i64 uHi = left ? e.cx - e.ox - x0 : x1 - 1 - e.cx;
        lo = {std::max<i64>(e.uMax - uHi, 0), std::max<i64>(upper ? e.cy - e.oy - (y1 - 1) : y0 - e.cy, 0)};
        hi = {std::min(e.uMax - uLo, e.uMax), std::min(upper ? e.cy - e.oy - y0 : y1 - 1 - e.cy, e.qMax)};
    }
};

// The sweep's four passes: pass j runs over quadrant `quadrant`, along the
// trace (forward) or against it.
struct Pass {
    int quadrant;
    bool forward;
    bool closing;
};

inline Pass PassOf(const Sweep& s, int j) {
    const int quadrant = s.clockwise ? j : 3 - j;
    return {quadrant, j % 2 == 0, Closes(s, quadrant)};
}

// The whole trace, held in a buffer; its places are the states' indices.
struct WholeTrace {
    using Place = std::size_t;
    const TracePoint* states;
    std::size_t count;

    Place First() const { return 0; }
    Place Last() const { return count - 1; }
    TracePoint At(Place i) const { return states[i]; }
    static bool Earlier(Place a, Place b) { return a < b; }
    static Place Next(Place i) { return i + 1; }  // along a straight trace
    static Place Before(Place i) { return i - 1; }

    // The last state where `pred` is as at the first, and the next; pred
    // differs at the last state.
    template <class Pred>
    void Change(Pred&& pred, Vec, Place& before, Place& at) const {
        const bool first = pred(states[0]);
        std::size_t lo = 0, hi = count - 1;
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            (pred(states[mid]) == first ? lo : hi) = mid;
        }
        before = lo;
        at = hi;
    }
    template <class F>
    void Visit(Place from, Place to, const QuadrantOf&, const Clip&, F&& visit) const {
        for (std::size_t i = from; i <= to; ++i) visit(states[i]);
    }
};

// Only the parts of the trace that are needed, taken up where they begin.
struct PartialTrace {
    using Place = TracePoint;
    const Zingl& z;
    i64 reach;  // of the pen: how far beyond the clip a pixel may lie and still draw

    Place First() const { return {0, 0}; }
    Place Last() const { return {z.uMax, z.qMax}; }
    TracePoint At(Place s) const { return s; }
    static bool Earlier(Place a, Place b) { return a.p + a.q < b.p + b.q; }
    Place Next(Place s) const { return z.uMax == 0 ? Place{0, s.q + 1} : Place{s.p + 1, 0}; }  // along a straight trace
    Place Before(Place s) const { return z.uMax == 0 ? Place{0, s.q - 1} : Place{s.p - 1, 0}; }

    // Where the ray's direction meets the quadrant's continuous curve.
    TracePoint Crossing(Vec ray) const {
        const double scale = double(std::max(std::abs(ray.x), std::abs(ray.y)));
        const double rx = double(std::abs(ray.x)) / scale, ry = double(std::abs(ray.y)) / scale;
        const double ra = std::max(double(z.a) / 2, 0.5), rb = std::max(double(z.b) / 2, 0.5);
        const double hx = double(z.a & 1) / 2, hy = double(z.b & 1) / 2;
        // (t rx + hx)^2 / ra^2 + (t ry + hy)^2 / rb^2 = 1
        const double a2 = rx * rx / (ra * ra) + ry * ry / (rb * rb);
        const double b1 = rx * hx / (ra * ra) + ry * hy / (rb * rb);
        const double c0 = hx * hx / (ra * ra) + hy * hy / (rb * rb) - 1;
        const double t = (-b1 + std::sqrt(std::max(b1 * b1 - a2 * c0, 0.0))) / a2;
        return {z.uMax - i64(t * rx), i64(t * ry)};
    }

    template <class Pred>
    void Change(Pred&& pred, Vec ray, Place& before, Place& at) const {
        const bool first = pred(TracePoint{0, 0});
        if (z.uMax == 0 || z.qMax == 0) {  // straight: every state is known
            const bool row = z.qMax == 0;
            i64 lo = 0, hi = row ? z.uMax : z.qMax;
            auto state = [&](i64 k) { return row ? TracePoint{k, 0} : TracePoint{0, k}; };
            while (hi - lo > 1) {
                const i64 mid = lo + (hi - lo) / 2;
                (pred(state(mid)) == first ? lo : hi) = mid;
            }
            before = state(lo);
            at = state(hi);
            return;
        }
        const TracePoint guess = Crossing(ray);
        for (i64 back = 4;; back *= 4) {
            TraceCursor c = ResumeBefore(z, {guess.p - back, guess.q - back});
            if (pred(c.At()) != first) continue;
            TracePoint previous = c.At();
            while (c.Next(z)) {
                if (pred(c.At()) != first) {
                    before = previous;
                    at = c.At();
                    return;
                }
                previous = c.At();
            }
            before = at = previous;  // not reached: pred differs at the last state
            return;
        }
    }

    template <class F>
    void Visit(Place from, Place to, const QuadrantOf& quadrant, const Clip& clip, F&& visit) const {
        const i64 x0 = clip.left - reach, y0 = clip.top - reach, x1 = clip.right + reach, y1 = clip.bottom + reach;
        if (!CurveMayMeet(quadrant.e, x0, y0, x1, y1)) return;
        TracePoint lo, hi;
        quadrant.Box(x0, y0, x1, y1, lo, hi);
        const TracePoint corner{std::max(from.p, lo.p), std::max(from.q, lo.q)};
        const TracePoint end{std::min(to.p, hi.p), std::min(to.q, hi.q)};
        if (corner.p > end.p || corner.q > end.q) return;
        TraceCursor c = ResumeBefore(z, corner);
        while (c.p < corner.p || c.q < corner.q)
            if (!c.Next(z)) return;
        while (c.p <= end.p && c.q <= end.q) {
            visit(c.At());
            if (!c.Next(z)) return;
        }
    }
};

}  // namespace raster::detail
