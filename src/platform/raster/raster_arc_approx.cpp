// Arcs of ellipses too large to trace: their pixels come from the continuous
// ellipse (raster_approx.h), and only those near the two rays and those on
// the target are ever computed. The arc's first and last pixel are the
// earliest and latest on the arc among the pixels near the two rays.
#include <algorithm>

#include "platform/raster/raster_approx.h"
#include "platform/raster/raster_arc.h"

namespace raster::detail {
namespace {

// A pixel's place along the arc: its place on the ellipse's path in the
// drawing direction, the pixels swept only after passing +x again (those
// before the start ray) after all the others.
using Place = i64;
constexpr Place kPassedPlusX = Place(1) << 40;  // beyond any place on the path (below 2^39)

// Whether one quadrant's copy of a pixel in direction `dir` is on the arc, and where.
bool CopyOnArc(const Sweep& s, Vec dir, bool closing, i64 along, Place& place) {
    const bool afterStart = PastStart<i128>(s, dir, closing);
    place = (s.clockwise ? along : -along) + (afterStart ? 0 : kPassedPlusX);
    if (s.whole) return true;
    // Past the start ray of a sweep that passes +x, or short of it in one that does not.
    if (afterStart == s.wraps) return afterStart;
    return ShortOfEnd<i128>(s, dir, closing);
}

// The sweep's tests for each quadrant's copies off the axes.
struct QuadrantTests {
    RayTest<i128> past[4], shortOf[4];
    explicit QuadrantTests(const Sweep& s) {
        for (int k = 0; k < 4; ++k) past[k] = RayTest<i128>::Past(s, k), shortOf[k] = RayTest<i128>::Short(s, k);
    }
};

// Whether the pixel is on the arc, and its first and last place there. The
// sweep follows the ellipse's path through all four quadrants, so a pixel of
// the middle row or column of an odd size, which two quadrants share (the
// centre pixel of a thin ellipse: all four), is passed once for each.
bool PlaceOnArc(const Sweep& s, const QuadrantTests& t, const Ellipse& e, const ArcPixel& px, Place& first,
                Place& last) {
    if (px.fold.x != 0 && px.fold.y != 0) {
        const i64 u = px.fold.x < 0 ? -px.fold.x : px.fold.x;
        const i64 q = px.fold.y < 0 ? -px.fold.y : px.fold.y;
        const bool afterStart = t.past[px.quadrant](u, q);
        first = last = (s.clockwise ? px.along : -px.along) + (afterStart ? 0 : kPassedPlusX);
        return s.whole || (afterStart == s.wraps ? afterStart : t.shortOf[px.quadrant](u, q));
    }
    const Vec dir = DirectionOf(px.fold, px.offset);
    const bool sharedAcross = e.ox == 0 && px.fold.x == 0;  // with the mirror quadrant left or right
    const bool sharedUpDown = e.oy == 0 && px.fold.y == 0;  // with the mirror quadrant above or below
    if (!sharedAcross && !sharedUpDown) {
        const bool on = CopyOnArc(s, dir, Closes(s, px.quadrant), px.along, first);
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
        if (!CopyOnArc(s, dir, Closes(s, quadrant), AlongOf(quadrant, u, q), place)) continue;
        first = on ? std::min(first, place) : place;
        last = on ? std::max(last, place) : place;
        on = true;
    }
    return on;
}

// The first and last pixel of the arc among the pixels offered.
struct Ends {
    const Sweep& sweep;
    const QuadrantTests& tests;
    const Ellipse& e;
    bool any = false;
    ArcPixel first{}, last{};
    Place firstPlace = 0, lastPlace = 0;

    void Offer(const ArcPixel& px) {
        Place early, late;
        if (!PlaceOnArc(sweep, tests, e, px, early, late)) return;
        if (!any || early < firstPlace) {
            first = px;
            firstPlace = early;
        }
        if (!any || lastPlace < late) {
            last = px;
            lastPlace = late;
        }
        any = true;
    }
};

// The pixels near both rays.
struct NearRays {
    const ApproxShape& shape;
    RayBox start, end;
    bool one;  // both rays point the same way
    NearRays(const Sweep& sweep, const ApproxShape& s)
        : shape(s), start(s.e, sweep.startRay), end(s.e, sweep.endRay),
          one(SameDirection<i128>(sweep.startRay, sweep.endRay)) {}
    template <class F>
    void Visit(F&& visit) const {
        start.Visit(shape, visit);
        if (!one) end.Visit(shape, visit);
    }
};

// The arc's pixels among those of one quadrant's flat or steep part, in
// their order. Their directions turn one way, so being past the start ray
// changes at most once along them, and so does being short of the end ray:
// between those changes all are on the arc or none is. Only pixels on the
// middle row or column, at either end of a part, are placed on their own,
// quadrant by quadrant.
template <class Draw>
void DrawPart(const Sweep& s, const QuadrantTests& t, const ApproxShape& shape, int quadrant, bool flat, i64 first,
              i64 last, Draw&& draw) {
    auto pixel = [&](i64 i) {
        i64 u, q;
        PartPixel(shape, flat, i, u, q);
        ArcPixel px;
        px.quadrant = -1;  // none: a pixel the neighbouring quadrant draws
        if (!QuadrantPixel(shape.e, quadrant, u, q, px)) px.fold = {0, 0};
        return px;
    };
    auto onAxis = [](const ArcPixel& px) { return px.fold.x == 0 || px.fold.y == 0; };
    auto alone = [&](const ArcPixel& px) {
        Place early, late;
        if (px.quadrant >= 0 && PlaceOnArc(s, t, shape.e, px, early, late)) draw(px);
    };
    for (ArcPixel px; first <= last && onAxis(px = pixel(first)); ++first) alone(px);
    for (ArcPixel px; first <= last && onAxis(px = pixel(last)); --last) alone(px);
    if (first > last) return;
    auto folded = [&](i64 i, i64& u, i64& q) { PartPixel(shape, flat, i, u, q); };
    auto past = [&](i64 i) {
        i64 u, q;
        folded(i, u, q);
        return t.past[quadrant](u, q);
    };
    auto shortOf = [&](i64 i) {
        i64 u, q;
        folded(i, u, q);
        return t.shortOf[quadrant](u, q);
    };
    // The first index after `first` where f differs from f(first), or last + 1.
    auto change = [&](auto&& f) {
        const bool at = f(first);
        i64 lo = first, hi = last + 1;  // f(lo) == at; f(hi) differs, or hi == last + 1
        while (hi - lo > 1) {
            const i64 mid = lo + (hi - lo) / 2;
            (f(mid) == at ? lo : hi) = mid;
        }
        return hi;
    };
    const i64 a = change(past), b = change(shortOf);
    const i64 cuts[4] = {first, std::min(a, b), std::max(a, b), last + 1};
    for (int k = 0; k < 3; ++k) {
        if (cuts[k] == cuts[k + 1]) continue;
        const bool after = past(cuts[k]);
        if (after == s.wraps ? after : shortOf(cuts[k]))
            for (i64 i = cuts[k]; i < cuts[k + 1]; ++i) draw(pixel(i));
    }
}

}  // namespace

Point DrawApproxArc(const Target& target, const Clip& clip, const Pen& pen, Point current, const Sweep& sweep,
                    const Ellipse& e, bool visible) {
    const int width = std::min(pen.width, kMaxPenWidth);
    const ApproxShape shape(e);
    const QuadrantTests tests(sweep);
    const NearRays near(sweep, shape);
    Ends ends{sweep, tests, e};
    near.Visit([&](const ArcPixel& px) { ends.Offer(px); });
    if (!ends.any) {
        // No pixel between the rays: only the line to the pixel after the start ray.
        Sweep whole = sweep;
        whole.whole = true;
        Ends after{whole, tests, e};
        near.Visit([&](const ArcPixel& px) { after.Offer(px); });
        if (!after.any) return current;
        ends.first = ends.last = after.first;
    }
    if (!visible) return {int(ends.last.x), int(ends.last.y)};
    if (width <= 1)
        ThinLine(target, clip, pen.color, current.x, current.y, ends.first.x, ends.first.y);
    else
        WideLine(target, clip, pen.color, width, current.x, current.y, ends.first.x, ends.first.y);
    const i64 reach = width / 2 + 1;
    if (ends.any && !clip.Empty() &&
        CurveMayMeet(e, clip.left - reach, clip.top - reach, clip.right + reach, clip.bottom + reach))
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            i64 uLo, uHi, qLo, qHi;
            QuadrantBox(e, quadrant, clip.left - reach, clip.top - reach, clip.right + reach, clip.bottom + reach, uLo,
                        uHi, qLo, qHi);
            ApproxParts(shape, uLo, uHi, qLo, qHi, [&](bool flat, i64 first, i64 last) {
                DrawPart(sweep, tests, shape, quadrant, flat, first, last, [&](const ArcPixel& px) {
                    if (px.x == ends.last.x && px.y == ends.last.y) return;
                    if (width <= 1)
                        PutPixel(target, clip, px.x, px.y, pen.color);
                    else
                        PenDot(target, clip, pen.color, width, px.x, px.y);
                });
            });
        }
    return {int(ends.last.x), int(ends.last.y)};
}

}  // namespace raster::detail
