// ArcTo: a line to the arc's first pixel, then the arc on the ellipse
// inscribed in the rectangle, without its last pixel (like a line's end).
//
// The ellipse is the one of the classic integer "ellipse in a rectangle": it
// covers columns left .. right-1 and rows top .. bottom-1, traced from the
// middle of each side towards the top and bottom with Zingl's residual steps
// (see TraceQuadrant). Its pixels are kept as quadrant-folded offsets (u, q):
// u columns in from the middle column next to the side, q rows out from the
// middle row; the four quadrants mirror one trace.
//
// Which pixels are on the arc: directions are measured from the integer
// centre ((left+right)/2, (top+bottom)/2), the start and end rays pointing at
// the given points (along +x when a point is the centre). A pixel's direction
// is its folded offset; when that lies exactly on a ray, its true offset from
// the integer centre decides, and when that lies on the ray too, the side of
// the pixel centre's middle row the point is on (see ArcRays). The arc holds
// the pixels from the start ray to the end ray in the drawing direction, all
// of them when both rays are the same; its first pixel is the one nearest
// the start ray, the last (not drawn, the new current position) the one
// nearest the end ray.
//
// Ellipses larger than kTraceLimit are not traced: their visible pixels come
// from the continuous ellipse rounded per column and per row, and only the
// pixels near the two rays and on the target are ever computed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/raster.h"
#include "platform/raster_detail.h"

namespace raster {
namespace detail {
namespace {

constexpr i64 kTraceLimit = i64(1) << 16;  // widths + heights traced exactly

struct Vec {
    i64 x;
    i64 y;
};

// Products are taken in Int: i64 is enough when one factor is a traced
// pixel's offset (below 2^17) and the other at most a ray (below 2^34).
template <class Int>
Int Cross(Vec a, Vec b) {
    return Int(a.x) * b.y - Int(a.y) * b.x;
}
template <class Int>
Int Dot(Vec a, Vec b) {
    return Int(a.x) * b.x + Int(a.y) * b.y;
}
template <class Int>
bool SameDirection(Vec a, Vec b) {
    return Cross<Int>(a, b) == 0 && Dot<Int>(a, b) > 0;
}

struct Ellipse {
    i64 left, top, right, bottom;  // normalized; right and bottom exclusive
    i64 a, b;                      // width - 1, height - 1
    i64 cx, cy;                    // the integer centre
    i64 ox, oy;                    // 1 when the width / height is even: the mirror column / row is one further
    i64 uMax, qMax;                // the largest folded offsets
};

Ellipse MakeEllipse(i64 l, i64 t, i64 r, i64 b) {
    Ellipse e{};
    e.left = std::min(l, r);
    e.right = std::max(l, r);
    e.top = std::min(t, b);
    e.bottom = std::max(t, b);
    e.a = e.right - e.left - 1;
    e.b = e.bottom - e.top - 1;
    e.cx = FloorDiv(e.left + e.right, 2);
    e.cy = FloorDiv(e.top + e.bottom, 2);
    e.ox = e.a & 1;
    e.oy = e.b & 1;
    e.uMax = e.right - 1 - e.cx;
    e.qMax = e.b / 2;
    return e;
}

// One pixel of the ellipse: where it is, its folded offset and its true offset.
struct ArcPixel {
    i64 x, y;
    Vec fold;
    Vec offset;
    i64 along;  // increases clockwise within the quadrant's path, quadrant by quadrant from +x
};

// The quadrant's pixel for folded offset (u, q); false for the pixels that the
// quadrant shares with its neighbour (the middle row or column of odd sizes).
// Quadrants: 0 lower right, 1 lower left, 2 upper left, 3 upper right.
bool QuadrantPixel(const Ellipse& e, int quadrant, i64 u, i64 q, ArcPixel& px) {
    const bool left = quadrant == 1 || quadrant == 2;
    const bool upper = quadrant >= 2;
    if ((left && e.ox == 0 && u == 0) || (upper && e.oy == 0 && q == 0)) return false;
    px.x = left ? e.cx - e.ox - u : e.cx + u;
    px.y = upper ? e.cy - e.oy - q : e.cy + q;
    px.fold = {left ? -u : u, upper ? -q : q};
    px.offset = {px.x - e.cx, px.y - e.cy};
    px.along = (i64(quadrant) << 36) + (quadrant == 0 || quadrant == 2 ? q - u : u - q);
    return true;
}

struct State {
    i64 p;  // steps in from the side
    i64 q;  // steps out from the middle row
};

// Zingl's ellipse in a rectangle, one quadrant, from the side's middle to the
// bottom: a step down when the doubled error is at most the y increment, a
// step in when it is at least the x increment or no step down was taken; then
// the tip of flat ellipses.
template <class Int>
void TraceQuadrant(i64 a, i64 b, std::vector<State>& out) {
    out.clear();
    const Int A = a;
    const Int B = b;
    const Int b1 = B & 1;
    Int dx = 4 * (1 - A) * B * B;
    Int dy = 4 * (b1 + 1) * A * A;
    Int err = dx + dy + b1 * A * A;
    const Int stepY = 8 * A * A;
    const Int stepX = 8 * B * B;
    i64 p = 0;
    i64 q = 0;
    while (2 * p <= a) {
        out.push_back({p, q});
        const Int e2 = 2 * err;
        const bool down = e2 <= dy;
        if (down) {
            ++q;
            dy += stepY;
            err += dy;
        }
        if (e2 >= dx || !down) {
            ++p;
            dx += stepX;
            err += dx;
        }
    }
    for (; 2 * q + i64(b1) <= b; ++q) {
        const State tip{p - 1, q};
        if (tip.p != out.back().p || tip.q != out.back().q) out.push_back(tip);
    }
}

// The rays and the rules for pixels exactly on them.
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

// ---- the continuous ellipse, for ellipses too large to trace ----

// The folded offsets of the ellipse's pixels within [uLo, uHi] x [qLo, qHi]:
// per column where the ellipse is flatter than 45 degrees, per row elsewhere.
template <class F>
void ApproxQuadrant(const Ellipse& e, i64 uLo, i64 uHi, i64 qLo, i64 qHi, F&& visit) {
    uLo = std::max<i64>(uLo, 0);
    qLo = std::max<i64>(qLo, 0);
    uHi = std::min(uHi, e.uMax);
    qHi = std::min(qHi, e.qMax);
    if (uLo > uHi || qLo > qHi) return;
    // Doubles suffice: the differences below are exact and a result is off by
    // far less than a millionth of a pixel even for the largest rectangles.
    const double ra = double(e.a) / 2;
    const double rb = double(e.b) / 2;
    const double hx = double(e.ox) / 2;  // pixel centre offsets of column 0 and row 0
    const double hy = double(e.oy) / 2;
    i64 flatMax = -1;   // columns 0 .. flatMax are flat
    i64 steepMax = -1;  // rows 0 .. steepMax are steep
    if (rb == 0) {
        flatMax = e.uMax;
    } else if (ra == 0) {
        steepMax = e.qMax;
    } else {
        const double diag = std::sqrt(ra * ra + rb * rb);
        flatMax = std::min<i64>(e.uMax, i64(std::floor(ra * ra / diag - hx)));
        steepMax = std::min<i64>(e.qMax, i64(std::ceil(rb * rb / diag - hy)) - 1);
    }
    // Rounded to the nearest; the values are never negative, so truncation floors.
    auto rowAt = [&](i64 u) {
        const double x = double(u) + hx;
        const double y = x >= ra ? 0.0 : rb / ra * std::sqrt((ra - x) * (ra + x));
        return std::min<i64>(i64(y - hy + 0.5), e.qMax);
    };
    auto columnAt = [&](i64 q) {
        const double y = double(q) + hy;
        const double x = y >= rb ? 0.0 : ra / rb * std::sqrt((rb - y) * (rb + y));
        return std::min<i64>(i64(x - hx + 0.5), e.uMax);
    };
    // Both are non-increasing: the first argument in [lo, hi] where f falls to at most `bound`.
    auto firstAtMost = [](i64 lo, i64 hi, i64 bound, auto&& f) {
        while (lo < hi) {
            const i64 mid = lo + (hi - lo) / 2;
            if (f(mid) <= bound)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    // Flat part: columns whose row is within [qLo, qHi].
    i64 uFirst = uLo;
    i64 uLast = std::min(uHi, flatMax);
    if (uFirst <= uLast) {
        uFirst = firstAtMost(uFirst, uLast, qHi, rowAt);
        uLast = firstAtMost(uFirst, uLast + 1, qLo - 1, rowAt) - 1;
    }
    for (i64 u = uFirst; u <= uLast; ++u) {
        const i64 q = rowAt(u);
        if (q >= qLo && q <= qHi) visit(u, q);
    }
    // Steep part: rows whose column is within [uLo, uHi] and beyond the flat part.
    i64 qFirst = qLo;
    i64 qLast = std::min(qHi, steepMax);
    if (qFirst <= qLast) {
        const i64 uTop = std::min(uHi, e.uMax);
        const i64 uBottom = std::max(uLo, flatMax + 1);
        qFirst = firstAtMost(qFirst, qLast, uTop, columnAt);
        qLast = firstAtMost(qFirst, qLast + 1, uBottom - 1, columnAt) - 1;
    }
    for (i64 q = qFirst; q <= qLast; ++q) {
        const i64 u = columnAt(q);
        if (u > flatMax && u >= uLo && u <= uHi) visit(u, q);
    }
}

// The ellipse's pixels within the box [x0, x1) x [y0, y1), continuous version.
template <class F>
void ApproxPixelsIn(const Ellipse& e, i64 x0, i64 y0, i64 x1, i64 y1, F&& visit) {
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const bool left = quadrant == 1 || quadrant == 2;
        const bool upper = quadrant >= 2;
        const i64 uLo = left ? e.cx - e.ox - (x1 - 1) : x0 - e.cx;
        const i64 uHi = left ? e.cx - e.ox - x0 : x1 - 1 - e.cx;
        const i64 qLo = upper ? e.cy - e.oy - (y1 - 1) : y0 - e.cy;
        const i64 qHi = upper ? e.cy - e.oy - y0 : y1 - 1 - e.cy;
        ApproxQuadrant(e, uLo, uHi, qLo, qHi, [&](i64 u, i64 q) {
            ArcPixel px;
            if (QuadrantPixel(e, quadrant, u, q, px)) visit(px);
        });
    }
}

// Where the ray from the pixel centre of the ellipse along `dir` leaves it.
void RayPoint(const Ellipse& e, Vec dir, i64& x, i64& y) {
    const long double ra = e.a / 2.0L;
    const long double rb = e.b / 2.0L;
    const long double hx = (e.left + e.right - 1) / 2.0L;
    const long double hy = (e.top + e.bottom - 1) / 2.0L;
    long double px = hx;
    long double py = hy;
    if (ra == 0) {
        py += dir.y >= 0 ? rb : -rb;
    } else if (rb == 0) {
        px += dir.x >= 0 ? ra : -ra;
    } else {
        const long double dx = dir.x;
        const long double dy = dir.y;
        const long double k = 1 / std::sqrt((dx / ra) * (dx / ra) + (dy / rb) * (dy / rb));
        px += k * dx;
        py += k * dy;
    }
    x = i64(std::floor(px));
    y = i64(std::floor(py));
}

template <class F>
void ApproxPixelsNear(const Ellipse& e, Vec dir, F&& visit) {
    i64 x = 0;
    i64 y = 0;
    RayPoint(e, dir, x, y);
    ApproxPixelsIn(e, x - 5, y - 5, x + 6, y + 6, visit);
}

// ---- drawing ----

template <class F>
void ForEachTraced(const Ellipse& e, const std::vector<State>& states, F&& visit) {
    for (const State& s : states)
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            ArcPixel px;
            if (QuadrantPixel(e, quadrant, e.uMax - s.p, s.q, px)) visit(px);
        }
}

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
        for (std::size_t k = head; k <= tail && k < n; ++k) {
            if (!QuadrantPixel(e, quadrant, e.uMax - states[k].p, states[k].q, px)) continue;
            if (touched || k == head || k == tail)
                offerAndDraw(px);
            else if (clip.Contains(px.x, px.y))
                target.pixels[px.y * i64(target.stride) + px.x] = color;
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

Point ArcTo(const Target& target, const Pen& pen, Point current, int left, int top, int right, int bottom,
            Point start, Point end, bool clockwise) {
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
    if (e.a < 8000 && e.b < 8000)
        TraceQuadrant<i64>(e.a, e.b, states);
    else
        TraceQuadrant<i128>(e.a, e.b, states);
    if (pen.width <= 1) return DrawTracedThinArc(target, clip, pen.color, current, rays, e, states);
    auto all = [&](auto&& visit) { ForEachTraced(e, states, visit); };
    return DrawArc<i64>(target, clip, pen, current, rays, all, all);
}

}  // namespace raster
