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
#include "platform/raster/raster_trace.h"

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

Pass PassOf(const Sweep& s, int j) {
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

template <class Place>
struct Stretch {
    Place from, to;
    bool empty;
};

// What an arc is found to be: its two ends and, for each pass, one or two
// stretches of the trace (in the trace's order).
template <class Place>
struct FoundArc {
    Point first, last;
    bool any;  // false: only the line to the first pixel is drawn
    Stretch<Place> parts[4][2];
};

template <class Trace>
struct ArcFinder {
    using Place = typename Trace::Place;
    using Piece = Stretch<Place>;
    const Sweep& s;
    const Ellipse& e;
    const Trace& trace;
    Place head, tail;
    RayTest<i64> pastTests[4], shortTests[4];

    ArcFinder(const Sweep& sweep, const Ellipse& ellipse, const Trace& t)
        : s(sweep), e(ellipse), trace(t), head(t.First()), tail(t.Last()) {
        for (int j = 0; j < 4; ++j) {
            pastTests[j] = RayTest<i64>::Past(s, PassOf(s, j).quadrant);
            shortTests[j] = RayTest<i64>::Short(s, PassOf(s, j).quadrant);
        }
    }

    Place Opening(const Pass& pass) const { return pass.forward ? head : tail; }  // in the sweep's order
    Place Closing(const Pass& pass) const { return pass.forward ? tail : head; }
    // Copies on the axes, where directions may lie in other half-turns, take the whole rule.
    bool OnAxis(TracePoint st) const { return st.q == 0 || st.p == e.uMax; }
    bool Past(int j, const Pass& pass, TracePoint st) const {
        if (!OnAxis(st)) return pastTests[j](e.uMax - st.p, st.q);
        return PastStart<i64>(s, QuadrantOf(e, pass.quadrant).Direction(st), pass.closing);
    }
    bool Short(int j, const Pass& pass, TracePoint st) const {
        if (!OnAxis(st)) return shortTests[j](e.uMax - st.p, st.q);
        return ShortOfEnd<i64>(s, QuadrantOf(e, pass.quadrant).Direction(st), pass.closing);
    }
    Point PixelAt(int j, Place place) const {
        const QuadrantOf quadrant(e, PassOf(s, j).quadrant);
        const TracePoint st = trace.At(place);
        return {int(quadrant.X(st)), int(quadrant.Y(st))};
    }

    // The general trace, whose directions turn strictly one way within a pass.
    FoundArc<Place> Turning() const {
        // The first copy past the start ray: in pass startPass (4: none), at startAt.
        int startPass = 4;
        Place startAt = head;
        for (int j = 0; j < 4 && startPass == 4; ++j) {
            const Pass pass = PassOf(s, j);
            if (!Past(j, pass, trace.At(Closing(pass)))) continue;
            startPass = j;
            startAt = Opening(pass);
            if (Past(j, pass, trace.At(startAt))) break;
            Place before, at;
            trace.Change([&](TracePoint st) { return Past(j, pass, st); }, s.startRay, before, at);
            startAt = pass.forward ? at : before;
        }
        // The first copy not short of the end ray: in pass endPass (4: none);
        // the last one short of it in that pass, unless the pass opens with it.
        int endPass = 4;
        bool endOpens = false;
        Place endLast = head;
        for (int j = 0; j < 4 && endPass == 4; ++j) {
            const Pass pass = PassOf(s, j);
            if (Short(j, pass, trace.At(Closing(pass)))) continue;
            endPass = j;
            endOpens = !Short(j, pass, trace.At(Opening(pass)));
            if (endOpens) break;
            Place before, at;
            trace.Change([&](TracePoint st) { return Short(j, pass, st); }, s.endRay, before, at);
            endLast = pass.forward ? before : at;
        }

        const Piece none{head, head, true}, all{head, tail, false};
        auto pastPart = [&](int j, const Pass& pass) {
            if (j != startPass) return j > startPass ? all : none;
            return pass.forward ? Piece{startAt, tail, false} : Piece{head, startAt, false};
        };
        auto shortPart = [&](int j, const Pass& pass) {
            if (j != endPass) return j < endPass ? all : none;
            if (endOpens) return none;
            return pass.forward ? Piece{head, endLast, false} : Piece{endLast, tail, false};
        };
        FoundArc<Place> arc{};
        arc.any = false;
        for (int j = 0; j < 4; ++j) {
            const Pass pass = PassOf(s, j);
            const Piece a = pastPart(j, pass), b = shortPart(j, pass);
            if (s.wraps) {
                arc.parts[j][0] = a;
                arc.parts[j][1] = b;
            } else {
                const Place from = trace.Earlier(a.from, b.from) ? b.from : a.from;
                const Place to = trace.Earlier(a.to, b.to) ? a.to : b.to;
                arc.parts[j][0] = {from, to, a.empty || b.empty || trace.Earlier(to, from)};
                arc.parts[j][1] = none;
            }
            arc.any = arc.any || !arc.parts[j][0].empty || !arc.parts[j][1].empty;
        }
        arc.first = startPass < 4 ? PixelAt(startPass, startAt) : PixelAt(0, Opening(PassOf(s, 0)));
        arc.last = arc.first;
        if (arc.any) {
            if (endPass < 4 && !endOpens)
                arc.last = PixelAt(endPass, endLast);
            else {
                const int j = endPass < 4 && endPass > 0 ? endPass - 1 : 3;
                arc.last = PixelAt(j, Closing(PassOf(s, j)));
            }
        }
        return arc;
    }

    // A trace along one row or column (width or height at most 2). All its
    // pixels have one direction but one, the pixel with no folded offset,
    // at one end: each pass is that pixel and the run of the others, and
    // each of them is wholly on the arc or off it.
    FoundArc<Place> Straight() const {
        struct Member {
            int pass, order;
            Piece run;  // along the trace
            bool past, on;
        };
        Member members[8];
        int count = 0;
        const bool column = e.uMax == 0;  // else a row; the odd pixel opens a column's trace, ends a row's
        const Place odd = column ? head : tail;
        const bool runEmpty = !trace.Earlier(head, tail);
        for (int j = 0; j < 4; ++j) {
            const Pass pass = PassOf(s, j);
            const Piece oddPiece{odd, odd, false};
            const Piece run = column ? Piece{trace.Next(head), tail, runEmpty} : Piece{head, trace.Before(tail), runEmpty};
            const bool oddFirst = column == pass.forward;  // in the sweep's order
            const Piece pieces[2] = {oddFirst ? oddPiece : run, oddFirst ? run : oddPiece};
            for (int k = 0; k < 2; ++k) {
                if (pieces[k].empty) continue;
                Member& m = members[count++];
                m.pass = j;
                m.order = k;
                m.run = pieces[k];
                const TracePoint st = trace.At(pieces[k].from);
                m.past = PastStart<i64>(s, QuadrantOf(e, pass.quadrant).Direction(st), pass.closing);
                m.on = m.past == s.wraps ? m.past
                                         : ShortOfEnd<i64>(s, QuadrantOf(e, pass.quadrant).Direction(st), pass.closing);
            }
        }
        auto key = [](const Member& m) { return (m.past ? 0 : 8) + 2 * m.pass + m.order; };
        auto firstOf = [&](const Member& m) {
            return PixelAt(m.pass, PassOf(s, m.pass).forward ? m.run.from : m.run.to);
        };
        auto lastOf = [&](const Member& m) {
            return PixelAt(m.pass, PassOf(s, m.pass).forward ? m.run.to : m.run.from);
        };
        FoundArc<Place> arc{};
        const Piece none{head, head, true};
        const Member* first = nullptr;
        const Member* last = nullptr;
        const Member* after = nullptr;  // first of all, when none is on the arc
        for (int j = 0; j < 4; ++j) arc.parts[j][0] = arc.parts[j][1] = none;
        for (int i = 0; i < count; ++i) {
            const Member& m = members[i];
            if (!after || key(m) < key(*after)) after = &m;
            if (!m.on) continue;
            arc.parts[m.pass][m.order] = m.run;
            if (!first || key(m) < key(*first)) first = &m;
            if (!last || key(m) > key(*last)) last = &m;
        }
        arc.any = first != nullptr;
        arc.first = firstOf(arc.any ? *first : *after);
        arc.last = arc.any ? lastOf(*last) : arc.first;
        return arc;
    }
};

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
