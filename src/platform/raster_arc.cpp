// ArcTo: a line to the arc's first pixel, then the arc on the ellipse
// inscribed in the rectangle (see raster_ellipse.h), without its last pixel
// (like a line's end).
//
// Which pixels are on the arc: directions are measured from the integer
// centre ((left+right)/2, (top+bottom)/2), the start and end rays pointing at
// the given points (along +x when a point is the centre). A pixel's direction
// is its folded offset; when that lies exactly on a ray, its true offset from
// the integer centre decides, and when that lies on the ray too, where the
// point is against the middle of the pixel centres (see ArcRays). The arc holds
// the pixels from the start ray to the end ray in the drawing direction, all
// of them when both rays are the same; its first pixel is the one nearest
// the start ray, the last (not drawn, the new current position) the one
// nearest the end ray.
//
// Ellipses larger than kTraceLimit are not traced: only their pixels near the
// two rays and on the target are ever computed.
#include <algorithm>
#include <vector>

#include "platform/raster.h"
#include "platform/raster_detail.h"
#include "platform/raster_ellipse.h"

namespace raster {
namespace detail {
namespace {

constexpr i64 kTraceLimit = i64(1) << 16;  // widths + heights traced exactly

// The rays and the rules for pixels exactly on them. Measured against the
// middle row and column of pixel centres ((top+bottom-1)/2, (left+right-1)/2):
// a pixel on the start ray is taken when the start point is on or below that
// row (clockwise) or on or above it (counter-clockwise); a pixel on the end
// ray when the end point is above the row (clockwise) or on or below it and
// on or right of the column (counter-clockwise).
struct ArcRays {
    Vec start;
    Vec end;
    int endHalf;  // Half(start, end)
    bool clockwise;
    bool full;       // the rays coincide: the whole ellipse
    bool takeStart;  // a pixel exactly on the start ray is on the arc
    bool takeEnd;    // a pixel exactly on the end ray is on the arc
};

// Where a direction lies seen from ray r in the drawing direction: 0 on the
// ray, 1 within the first half turn, 2 opposite, 3 within the second half turn.
template <class Int>
int Half(Vec r, Vec w, bool cw) {
    Int c = Cross<Int>(r, w);
    if (c == 0) return Dot<Int>(r, w) > 0 ? 0 : 2;
    if (!cw) c = -c;
    return c > 0 ? 1 : 3;
}

// A pixel's place along the arc: its group (0 on the start ray, 1 between
// the rays, 2 on the end ray, 3 just before the start ray on a whole ellipse)
// and the direction that orders it within the group.
struct Place {
    int group;
    Vec dir;
    i64 along;
    int half;  // Half(start ray, dir)
};

template <class Int>
bool PlaceOnArc(const ArcRays& s, const ArcPixel& px, Place& place) {
    // The pixel at the centre itself (thin ellipses) counts as lying along +x.
    const Vec offset = px.offset.x == 0 && px.offset.y == 0 ? Vec{1, 0} : px.offset;
    const Vec t = px.fold.x == 0 && px.fold.y == 0 ? offset : px.fold;
    const bool cw = s.clockwise;
    const int half = Half<Int>(s.start, t, cw);
    if (half == 0) {
        const int h = Half<Int>(s.start, offset, cw);
        const bool in = h == 0 ? s.takeStart : h == 1;
        place = {in ? 0 : 3, offset, px.along, h};
        return in || s.full;
    }
    if (!s.full && SameDirection<Int>(s.end, t)) {
        const int h = Half<Int>(s.start, offset, cw);
        const bool in = SameDirection<Int>(s.end, offset) ? s.takeEnd : h < s.endHalf || (h == s.endHalf && [&] {
            Int c = Cross<Int>(offset, s.end);
            return cw ? c > 0 : c < 0;
        }());
        place = {2, offset, px.along, h};
        return in;
    }
    place = {1, t, px.along, half};
    if (s.full) return true;
    if (half != s.endHalf) return half < s.endHalf;
    if (half == 2) return false;
    const Int c = Cross<Int>(t, s.end);
    return cw ? c > 0 : c < 0;
}

template <class Int>
bool Before(const ArcRays& s, const Place& a, const Place& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.half != b.half) return a.half < b.half;
    const Int c = Cross<Int>(a.dir, b.dir);
    if (c == 0 && Dot<Int>(a.dir, b.dir) > 0) {
        // Only thin ellipses have pixels in one direction: on the start ray
        // the farthest comes first, elsewhere the nearest.
        const Int da = Dot<Int>(a.dir, a.dir);
        const Int db = Dot<Int>(b.dir, b.dir);
        if (da != db) return a.group == 0 ? da > db : da < db;
        return s.clockwise ? a.along < b.along : a.along > b.along;
    }
    if (a.half == 0 || a.half == 2) return false;
    return s.clockwise ? c > 0 : c < 0;
}

// The first and last pixel of the arc among the pixels offered.
template <class Int>
struct Ends {
    const ArcRays& rays;
    bool any = false;
    ArcPixel first{}, last{};
    Place firstPlace{}, lastPlace{};

    // True when the pixel is on the arc; `newLast` tells it became the last so far.
    bool Offer(const ArcPixel& px, bool* newLast = nullptr) {
        Place place;
        if (!PlaceOnArc<Int>(rays, px, place)) return false;
        if (!any || Before<Int>(rays, place, firstPlace)) {
            first = px;
            firstPlace = place;
        }
        const bool latest = !any || Before<Int>(rays, lastPlace, place);
        if (latest) {
            last = px;
            lastPlace = place;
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
Point DrawArc(const Target& target, const Clip& clip, const Pen& pen, Point current, const ArcRays& rays,
              NearRays&& nearRays, Visible&& visible) {
    const int width = std::min(pen.width, kMaxPenWidth);
    Ends<Int> ends{rays};
    nearRays([&](const ArcPixel& px) { ends.Offer(px); });
    if (!ends.any) {
        // No pixel between the rays: only the line to the pixel after the start ray.
        ArcRays whole = rays;
        whole.full = true;
        Ends<Int> after{whole};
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
            Place place;
            if (!PlaceOnArc<Int>(rays, px, place) || (px.x == ends.last.x && px.y == ends.last.y)) return;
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
Point DrawTracedThinArc(const Target& target, const Clip& clip, Pixel color, Point current, const ArcRays& rays,
                        const Ellipse& e, const std::vector<State>& states) {
    Ends<i64> ends{rays};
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
        const bool touched = alongAxis || rays.full || RayInQuadrant(rays.start, quadrant) ||
                             RayInQuadrant(rays.end, quadrant);
        bool inside = false;
        if (!touched) {
            const bool left = quadrant == 1 || quadrant == 2;
            const bool upper = quadrant >= 2;
            const Vec middle{left ? -1 : 1, upper ? -1 : 1};
            Place place;
            inside = PlaceOnArc<i64>(rays, {0, 0, middle, middle, 0}, place);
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
        std::size_t cuts[8];
        std::size_t cutCount = 0;
        for (const Vec& ray : {rays.start, rays.end}) {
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
            if (lo > head) cuts[cutCount++] = lo - 1;
            if (lo <= tail) cuts[cutCount++] = lo;
            if (lo + 1 <= tail) cuts[cutCount++] = lo + 1;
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
            Place place;
            const ArcPixel firstPx = pixelAt(from);
            if (!PlaceOnArc<i64>(rays, firstPx, place)) continue;
            offerAndDraw(firstPx);
            for (std::size_t k = from + 1; k < to; ++k) plainDraw(pixelAt(k));
            if (to > from) offerAndDraw(pixelAt(to));
        }
    }
    if (held) *held = heldColour;
    if (!ends.any) {
        ArcRays whole = rays;
        whole.full = true;
        Ends<i64> after{whole};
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

    ArcRays rays{};
    rays.start = {start.x - e.cx, start.y - e.cy};
    rays.end = {end.x - e.cx, end.y - e.cy};
    if (rays.start.x == 0 && rays.start.y == 0) rays.start = {1, 0};
    if (rays.end.x == 0 && rays.end.y == 0) rays.end = {1, 0};
    rays.clockwise = clockwise;
    rays.full = SameDirection<i128>(rays.start, rays.end);
    rays.endHalf = Half<i128>(rays.start, rays.end, clockwise);
    // Twice the points' offsets from the middle row and column of pixel centres.
    const i64 startRow = 2 * i64(start.y) - (e.top + e.bottom - 1);
    const i64 endRow = 2 * i64(end.y) - (e.top + e.bottom - 1);
    const i64 endColumn = 2 * i64(end.x) - (e.left + e.right - 1);
    rays.takeStart = clockwise ? startRow >= 0 : startRow <= 0;
    rays.takeEnd = clockwise ? endRow < 0 : endRow >= 0 && endColumn >= 0;

    if (e.a + e.b > kTraceLimit) {
        const i64 reach = std::min(pen.width, kMaxPenWidth) / 2 + 1;
        return DrawArc<i128>(
            target, clip, pen, current, rays,
            [&](auto&& visit) {
                ApproxPixelsNear(e, rays.start, visit);
                if (!rays.full) ApproxPixelsNear(e, rays.end, visit);
            },
            [&](auto&& visit) {
                ApproxPixelsIn(e, clip.left - reach, clip.top - reach, clip.right + reach, clip.bottom + reach, visit);
            });
    }
    std::vector<State>& states = TraceBuffer();
    TraceEllipse(e.a, e.b, states);
    if (pen.width <= 1) return DrawTracedThinArc(target, clip, pen.color, current, rays, e, states);
    auto all = [&](auto&& visit) { ForEachTraced(e, states, visit); };
    return DrawArc<i64>(target, clip, pen, current, rays, all, all);
}

}  // namespace raster
