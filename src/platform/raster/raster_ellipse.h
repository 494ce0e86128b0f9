// The ellipse inscribed in a rectangle, as the arcs see it.
//
// It is the classic integer "ellipse in a rectangle": it covers columns
// left .. right-1 and rows top .. bottom-1, traced from the middle of each
// side towards the top and bottom with Zingl's residual steps (raster_trace.h).
// Its pixels are kept as quadrant-folded offsets (u, q): u columns in from
// the middle column next to the side, q rows out from the middle row; the
// four quadrants mirror one trace.
//
// Ellipses too large to trace come from the continuous ellipse rounded per
// column where it is flatter than 45 degrees and per row elsewhere, and only
// for the pixels of a given box (ApproxPixelsIn).
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/raster/raster_detail.h"

namespace raster::detail {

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

Ellipse MakeEllipse(i64 left, i64 top, i64 right, i64 bottom);

// One pixel of the ellipse: where it is, its folded offset and its true offset.
struct ArcPixel {
    i64 x, y;
    Vec fold;
    Vec offset;
    i64 along;  // increases clockwise within the quadrant's path, quadrant by quadrant from +x
    int quadrant;
};

// The place of the quadrant's pixel (u, q) on the ellipse's clockwise path from +x.
inline i64 AlongOf(int quadrant, i64 u, i64 q) {
    return (i64(quadrant) << 36) + (quadrant == 0 || quadrant == 2 ? q - u : u - q);
}

// The quadrant's pixel for folded offset (u, q); false for the pixels that the
// quadrant shares with its neighbour (the middle row or column of odd sizes).
// Quadrants: 0 lower right, 1 lower left, 2 upper left, 3 upper right.
inline bool QuadrantPixel(const Ellipse& e, int quadrant, i64 u, i64 q, ArcPixel& px) {
    const bool left = quadrant == 1 || quadrant == 2;
    const bool upper = quadrant >= 2;
    if ((left && e.ox == 0 && u == 0) || (upper && e.oy == 0 && q == 0)) return false;
    px.x = left ? e.cx - e.ox - u : e.cx + u;
    px.y = upper ? e.cy - e.oy - q : e.cy + q;
    px.fold = {left ? -u : u, upper ? -q : q};
    px.offset = {px.x - e.cx, px.y - e.cy};
    px.along = AlongOf(quadrant, u, q);
    px.quadrant = quadrant;
    return true;
}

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

// The pixel where the ray from the ellipse's pixel centre along `dir` leaves it.
void RayPoint(const Ellipse& e, Vec dir, i64& x, i64& y);

// False when no pixel of the ellipse, traced or not, can lie in the box
// [x0, x1) x [y0, y1): the continuous ellipse passes nowhere near it.
bool CurveMayMeet(const Ellipse& e, i64 x0, i64 y0, i64 x1, i64 y1);

template <class F>
void ApproxPixelsNear(const Ellipse& e, Vec dir, F&& visit) {
    i64 x = 0;
    i64 y = 0;
    RayPoint(e, dir, x, y);
    ApproxPixelsIn(e, x - 5, y - 5, x + 6, y + 6, visit);
}

}  // namespace raster::detail
