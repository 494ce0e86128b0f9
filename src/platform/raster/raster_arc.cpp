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
// Ellipses larger than kTraceLimit are not traced: only their pixels near the
// two rays and on the target are ever computed.
#include <algorithm>
#include <vector>

#include "platform/raster/raster.h"
#include "platform/raster/raster_detail.h"
#include "platform/raster/raster_ellipse.h"

namespace raster {
namespace detail {
namespace {

constexpr i64 kTraceLimit = i64(1) << 16;  // widths + heights traced exactly

// A direction's place in the sweep: its half-turn (0 the first, from +x up to
// -x; 1 the second, from -x up to +x; 2 back at +x, closing the sweep) and,
// within it, the direction, turned upside down for counter-clockwise arcs so
// that every sweep turns clockwise.
struct Angle {
    int turn;
    Vec v;
};

Angle AngleOf(Vec v, bool clockwise, bool closing) {
    if (!clockwise) v.y = -v.y;
    if (v.y == 0 && v.x >= 0) return {closing ? 2 : 0, {1, 0}};
    return {v.y > 0 ? 0 : 1, v};
}

// Negative when a is swept before b, zero for the same place.
template <class Int>
int Compare(const Angle& a, const Angle& b) {
    if (a.turn != b.turn) return a.turn < b.turn ? -1 : 1;
    const Int c = Cross<Int>(a.v, b.v);
    return c > 0 ? -1 : c < 0 ? 1 : 0;
}

// Pixels exactly on a ray in the first half-turn or along -x are past it.
bool TiesPass(const Angle& ray) { return ray.turn == 0 || (ray.turn == 1 && ray.v.y == 0); }

struct Sweep {
    Vec startRay;
    Vec endRay;
    Angle start;
    Angle end;
    bool clockwise;
    bool startTiesPass;  // TiesPass(start)
    bool endTiesPass;    // TiesPass(end)
    bool wraps;          // passes +x: the end ray is swept before the start ray, or is it
    bool whole;          // take every pixel (only to find the one after the start ray)
};

// True when the quadrant lies in the sweep's second half-turn.
bool Closes(const Sweep& s, int quadrant) { return s.clockwise ? quadrant >= 2 : quadrant <= 1; }

// A pixel's place along the arc: its place on the ellipse's path in the
// drawing direction, the pixels swept only after passing +x again (those
// before the start ray) after all the others.
using Place = i64;
constexpr Place kPassedPlusX = Place(1) << 40;  // beyond any place on the path (below 2^39)

// Whether one quadrant's copy of a pixel in direction `dir` is on the arc, and where.
template <class Int>
bool CopyOnArc(const Sweep& s, Vec dir, bool closing, i64 along, Place& place) {
    const Angle a = AngleOf(dir, s.clockwise, closing);
    const int fromStart = Compare<Int>(a, s.start);
    const bool afterStart = fromStart > 0 || (fromStart == 0 && s.startTiesPass);
    place = (s.clockwise ? along : -along) + (afterStart ? 0 : kPassedPlusX);
    if (s.whole) return true;
    // Past the start ray of a sweep that passes +x, or short of it in one that does not.
    if (afterStart == s.wraps) return afterStart;
    const int toEnd = Compare<Int>(a, s.end);
    return toEnd < 0 || (toEnd == 0 && !s.endTiesPass);
}

// Whether the pixel is on the arc, and its first and last place there. The
// sweep follows the ellipse's path through all four quadrants, so a pixel of
// the middle row or column of an odd size, which two quadrants share (the
// centre pixel of a thin ellipse: all four), is passed once for each.
template <class Int>
bool PlaceOnArc(const Sweep& s, const Ellipse& e, const ArcPixel& px, Place& first, Place& last) {
    Vec dir = px.fold;
    if (dir.x == 0 && dir.y == 0) dir = px.offset.x == 0 && px.offset.y == 0 ? Vec{1, 0} : px.offset;
    const bool sharedAcross = e.ox == 0 && px.fold.x == 0;  // with the mirror quadrant left or right
    const bool sharedUpDown = e.oy == 0 && px.fold.y == 0;  // with the mirror quadrant above or below
    if (!sharedAcross && !sharedUpDown) {
        const bool on = CopyOnArc<Int>(s, dir, Closes(s, px.quadrant), px.along, first);
        last = first;
        return on;
    }
    const i64 u = px.fold.x < 0 ? -px.fold.x : px.fold.x;
    const i64 q = px.fold.y < 0 ? -px.fold.y : px.fold.y;
    const bool left = px.quadrant == 1 || px.quadrant == 2;
    const bool upper = px.quadrant >= 2;
    bool on = false;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        if (((quadrant == 1 || quadrant == 2) != left && !sharedAcross) || ((quadrant >= 2) != upper && !sharedUpDown))
            continue;
        Place place;
        if (!CopyOnArc<Int>(s, dir, Closes(s, quadrant), AlongOf(quadrant, u, q), place)) continue;
        first = on ? std::min(first, place) : place;
        last = on ? std::max(last, place) : place;
        on = true;
    }
    return on;
}

// The first and last pixel of the arc among the pixels offered.
template <class Int>
struct Ends {
    const Sweep& sweep;
    const Ellipse& e;
    bool any = false;
    ArcPixel first{}, last{};
    Place firstPlace = 0, lastPlace = 0;

    // True when the pixel is on the arc; `newLast` tells it became the last so far.
    bool Offer(const ArcPixel& px, bool* newLast = nullptr) {
        Place early, late;
        if (!PlaceOnArc<Int>(sweep, e, px, early, late)) return false;
        if (!any || early < firstPlace) {
            first = px;
            firstPlace = early;
        }
        const bool latest = !any || lastPlace < late;
        if (latest) {
            last = px;
            lastPlace = late;
        }
        if (newLast) *newLast = latest;
        any = true;
        return true;
    }
};

std::vector<State>& TraceBuffer() {
    thread_local std::vector<State> states;
    return states;
}

// Finds the arc's ends among the pixels `nearRays` offers, draws the line to
// the first pixel and every other pixel of the arc `visible` offers, and
// returns the last pixel (or `current` when the ellipse has no pixel at all).
template <class Int, class NearRays, class Visible>
Point DrawArc(const Target& target, const Clip& clip, const Pen& pen, Point current, const Sweep& sweep,
              const Ellipse& e, NearRays&& nearRays, Visible&& visible) {
    const int width = std::min(pen.width, kMaxPenWidth);
    Ends<Int> ends{sweep, e};
    nearRays([&](const ArcPixel& px) { ends.Offer(px); });
    if (!ends.any) {
        // No pixel between the rays: only the line to the pixel after the start ray.
        Sweep whole = sweep;
        whole.whole = true;
        Ends<Int> after{whole, e};
        nearRays([&](const ArcPixel& px) { after.Offer(px); });
        if (!after.any) return current;
        ends.first = ends.last = after.first;
    }
    if (width <= 1)
        ThinLine(target, clip, pen.color, current.x, current.y, ends.first.x, ends.first.y);
    else
        WideLine(target, clip, pen.color, width, current.x, current.y, ends.first.x, ends.first.y);
    if (ends.any && !clip.Empty())
        visible([&](const ArcPixel& px) {
            Place early, late;
            if (!PlaceOnArc<Int>(sweep, e, px, early, late) || (px.x == ends.last.x && px.y == ends.last.y)) return;
            if (width <= 1)
                PutPixel(target, clip, px.x, px.y, pen.color);
            else
                PenDot(target, clip, pen.color, width, px.x, px.y);
        });
    return {int(ends.last.x), int(ends.last.y)};
}

// True when ray r points into the quadrant's closed quarter of directions.
bool RayInQuadrant(Vec r, int quadrant) {
    const bool left = quadrant == 1 || quadrant == 2;
    const bool upper = quadrant >= 2;
    return (left ? r.x <= 0 : r.x >= 0) && (upper ? r.y <= 0 : r.y >= 0);
}

// The same for a traced ellipse and a one-pixel pen in a single pass: every
// pixel of the arc is drawn as it is found, and the last one is given back
// its colour at the end; then the line, which may cross it. A quadrant no
// ray points into is wholly on the arc or wholly off it; only its two end
// pixels can be the arc's first or last.
Point DrawTracedThinArc(const Target& target, const Clip& clip, Pixel color, Point current, const Sweep& sweep,
                        const Ellipse& e, const std::vector<State>& states) {
    Ends<i64> ends{sweep, e};
    Pixel* held = nullptr;
    Pixel heldColour = 0;
    auto offerAndDraw = [&](const ArcPixel& px) {
        bool newLast = false;
        if (!ends.Offer(px, &newLast)) return;
        if (!clip.Contains(px.x, px.y)) {
            if (newLast) held = nullptr;
            return;
        }
        Pixel* p = target.pixels + px.y * i64(target.stride) + px.x;
        if (newLast) {
            held = p;
            heldColour = *p;
        }
        *p = color;
    };
    // Flat or thin ellipses run along an axis, with pixels in one direction
    // (and maybe the centre pixel itself): every pixel counts for the ends.
    const std::size_t n = states.size();
    const bool alongAxis = n < 3 || states[1].q == 0 || states[n - 2].p == e.uMax;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const bool touched = alongAxis || RayInQuadrant(sweep.startRay, quadrant) ||
                             RayInQuadrant(sweep.endRay, quadrant);
        bool inside = false;
        if (!touched) {
            const bool left = quadrant == 1 || quadrant == 2;
            const bool upper = quadrant >= 2;
            const Vec middle{left ? -1 : 1, upper ? -1 : 1};
            Place early, late;
            inside = PlaceOnArc<i64>(sweep, e, {0, 0, middle, middle, 0, quadrant}, early, late);
            if (!inside) continue;
        }
        // The quadrant's first and last pixel (its neighbours share the states at its ends).
        ArcPixel px;
        std::size_t head = 0;
        std::size_t tail = n - 1;
        while (head < n && !QuadrantPixel(e, quadrant, e.uMax - states[head].p, states[head].q, px)) ++head;
        while (tail > head && !QuadrantPixel(e, quadrant, e.uMax - states[tail].p, states[tail].q, px)) --tail;
        auto plainDraw = [&](const ArcPixel& p) {
            if (clip.Contains(p.x, p.y)) target.pixels[p.y * i64(target.stride) + p.x] = color;
        };
        if (!touched) {
            for (std::size_t k = head; k <= tail && k < n; ++k) {
                if (!QuadrantPixel(e, quadrant, e.uMax - states[k].p, states[k].q, px)) continue;
                if (k == head || k == tail)
                    offerAndDraw(px);
                else
                    plainDraw(px);
            }
            continue;
        }
        auto pixelAt = [&](std::size_t k) {
            ArcPixel p;
            QuadrantPixel(e, quadrant, e.uMax - states[k].p, states[k].q, p);
            return p;
        };
        if (alongAxis) {
            // Thin ellipses have pixels in one direction: every one is compared.
            for (std::size_t k = head; k <= tail && k < n; ++k) offerAndDraw(pixelAt(k));
            continue;
        }
        // Directions turn strictly one way along a quadrant's trace, so each
        // ray's side changes at most once in it. Between those changes every
        // pixel is on the arc or none is, and only the ends of such a run can
        // be the arc's first or last pixel: they alone need the comparisons.
        // No two pixels of a quadrant share a direction, so at most one lies
        // on a ray: the first pixel past a change of side cuts the runs.
        std::size_t cuts[4];
        std::size_t cutCount = 0;
        for (const Vec& ray : {sweep.startRay, sweep.endRay}) {
            auto side = [&](std::size_t k) {
                const i64 c = Cross<i64>(ray, pixelAt(k).fold);
                return c > 0 ? 1 : c < 0 ? -1 : 0;
            };
            const int first = side(head);
            if (side(tail) == first && first != 0) continue;
            std::size_t lo = head, hi = tail + 1;  // the first pixel on another side
            while (lo < hi) {
                const std::size_t mid = lo + (hi - lo) / 2;
                if (side(mid) == first) lo = mid + 1; else hi = mid;
            }
            if (lo <= tail) cuts[cutCount++] = lo;
        }
        cuts[cutCount++] = head;
        cuts[cutCount++] = tail;
        for (std::size_t i = 1; i < cutCount; ++i)  // a handful: insertion order
            for (std::size_t j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
        cutCount = std::size_t(std::unique(cuts, cuts + cutCount) - cuts);
        for (std::size_t c = 0; c < cutCount; ++c) {
            offerAndDraw(pixelAt(cuts[c]));
            if (c + 1 == cutCount || cuts[c + 1] <= cuts[c] + 1) continue;
            // The run strictly between two cuts: one side of both rays throughout.
            const std::size_t from = cuts[c] + 1, to = cuts[c + 1] - 1;
            Place early, late;
            const ArcPixel firstPx = pixelAt(from);
            if (!PlaceOnArc<i64>(sweep, e, firstPx, early, late)) continue;
            offerAndDraw(firstPx);
            for (std::size_t k = from + 1; k < to; ++k) plainDraw(pixelAt(k));
            if (to > from) offerAndDraw(pixelAt(to));
        }
    }
    if (held) *held = heldColour;
    if (!ends.any) {
        Sweep whole = sweep;
        whole.whole = true;
        Ends<i64> after{whole, e};
        ForEachTraced(e, states, [&](const ArcPixel& px) { after.Offer(px); });
        if (!after.any) return current;
        ends.last = ends.first = after.first;
    }
    ThinLine(target, clip, color, current.x, current.y, ends.first.x, ends.first.y);
    return {int(ends.last.x), int(ends.last.y)};
}

}  // namespace
}  // namespace detail

Point ArcTo(const Target& target, const Pen& pen, Point current, std::int64_t left, std::int64_t top,
            std::int64_t right, std::int64_t bottom, Point start, Point end, bool clockwise) {
    using namespace detail;
    const Clip clip = ClipOf(target);
    const Ellipse e = MakeEllipse(left, top, right, bottom);
    if (e.a < 0 || e.b < 0) return current;  // an empty rectangle: nothing to draw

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

    if (e.a + e.b > kTraceLimit) {
        const i64 reach = std::min(pen.width, kMaxPenWidth) / 2 + 1;
        return DrawArc<i128>(
            target, clip, pen, current, sweep, e,
            [&](auto&& visit) {
                ApproxPixelsNear(e, sweep.startRay, visit);
                if (!SameDirection<i128>(sweep.startRay, sweep.endRay)) ApproxPixelsNear(e, sweep.endRay, visit);
            },
            [&](auto&& visit) {
                ApproxPixelsIn(e, clip.left - reach, clip.top - reach, clip.right + reach, clip.bottom + reach, visit);
            });
    }
    std::vector<State>& states = TraceBuffer();
    TraceEllipse(e.a, e.b, states);
    if (pen.width <= 1) return DrawTracedThinArc(target, clip, pen.color, current, sweep, e, states);
    auto all = [&](auto&& visit) { ForEachTraced(e, states, visit); };
    return DrawArc<i64>(target, clip, pen, current, sweep, e, all, all);
}

}  // namespace raster
