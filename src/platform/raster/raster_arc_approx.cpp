// Arcs of ellipses too large to trace: their pixels come from the continuous
// ellipse (raster_ellipse.h), and only those near the two rays and those on
// the target are ever computed. The arc's first and last pixel are the
// earliest and latest on the arc among the pixels near the two rays.
#include <algorithm>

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

// Whether the pixel is on the arc, and its first and last place there. The
// sweep follows the ellipse's path through all four quadrants, so a pixel of
// the middle row or column of an odd size, which two quadrants share (the
// centre pixel of a thin ellipse: all four), is passed once for each.
bool PlaceOnArc(const Sweep& s, const Ellipse& e, const ArcPixel& px, Place& first, Place& last) {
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
    const Ellipse& e;
    bool any = false;
    ArcPixel first{}, last{};
    Place firstPlace = 0, lastPlace = 0;

    void Offer(const ArcPixel& px) {
        Place early, late;
        if (!PlaceOnArc(sweep, e, px, early, late)) return;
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
template <class F>
void NearRays(const Sweep& sweep, const Ellipse& e, F&& visit) {
    ApproxPixelsNear(e, sweep.startRay, visit);
    if (!SameDirection<i128>(sweep.startRay, sweep.endRay)) ApproxPixelsNear(e, sweep.endRay, visit);
}

}  // namespace

Point DrawApproxArc(const Target& target, const Clip& clip, const Pen& pen, Point current, const Sweep& sweep,
                    const Ellipse& e, bool visible) {
    const int width = std::min(pen.width, kMaxPenWidth);
    Ends ends{sweep, e};
    NearRays(sweep, e, [&](const ArcPixel& px) { ends.Offer(px); });
    if (!ends.any) {
        // No pixel between the rays: only the line to the pixel after the start ray.
        Sweep whole = sweep;
        whole.whole = true;
        Ends after{whole, e};
        NearRays(sweep, e, [&](const ArcPixel& px) { after.Offer(px); });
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
        ApproxPixelsIn(e, clip.left - reach, clip.top - reach, clip.right + reach, clip.bottom + reach,
                       [&](const ArcPixel& px) {
                           Place early, late;
                           if (!PlaceOnArc(sweep, e, px, early, late) ||
                               (px.x == ends.last.x && px.y == ends.last.y))
                               return;
                           if (width <= 1)
                               PutPixel(target, clip, px.x, px.y, pen.color);
                           else
                               PenDot(target, clip, pen.color, width, px.x, px.y);
                       });
    return {int(ends.last.x), int(ends.last.y)};
}

}  // namespace raster::detail
