// The pixels of ellipses too large to trace: the continuous ellipse through
// the pixel centres of the rectangle's outer columns and rows, rounded to the
// nearest per column where it is flatter than 45 degrees and per row
// elsewhere, and only ever for the pixels of a given box.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/raster/raster_ellipse.h"

namespace raster::detail {

// What every column and row of one ellipse shares.
struct ApproxShape {
    const Ellipse& e;
    // Doubles suffice: the differences below are exact and a result is off by
    // far less than a millionth of a pixel even for the largest rectangles.
    double ra, rb;
    double hx, hy;   // pixel centre offsets of column 0 and row 0
    double rowScale, columnScale;  // rb / ra, ra / rb
    i64 flatMax;     // columns 0 .. flatMax are flat
    i64 steepMax;    // rows 0 .. steepMax are steep

    explicit ApproxShape(const Ellipse& ellipse)
        : e(ellipse), ra(double(ellipse.a) / 2), rb(double(ellipse.b) / 2), hx(double(ellipse.ox) / 2),
          hy(double(ellipse.oy) / 2), rowScale(rb / ra), columnScale(ra / rb), flatMax(-1), steepMax(-1) {
        if (rb == 0) {
            flatMax = e.uMax;
        } else if (ra == 0) {
            steepMax = e.qMax;
        } else {
            const double diag = std::sqrt(ra * ra + rb * rb);
            flatMax = std::min<i64>(e.uMax, i64(std::floor(ra * ra / diag - hx)));
            steepMax = std::min<i64>(e.qMax, i64(std::ceil(rb * rb / diag - hy)) - 1);
        }
    }
    // Rounded to the nearest; the values are never negative, so truncation
    // floors. Both never increase with their argument.
    i64 RowAt(i64 u) const {
        const double x = double(u) + hx;
        const double y = x >= ra ? 0.0 : rowScale * std::sqrt((ra - x) * (ra + x));
        return std::min<i64>(i64(y - hy + 0.5), e.qMax);
    }
    i64 ColumnAt(i64 q) const {
        const double y = double(q) + hy;
        const double x = y >= rb ? 0.0 : columnScale * std::sqrt((rb - y) * (rb + y));
        return std::min<i64>(i64(x - hx + 0.5), e.uMax);
    }
};

// The first argument in [lo, hi] where the non-increasing f falls to at
// most `bound`, hi when none does before. Short ranges are walked.
template <class F>
i64 FirstAtMost(i64 lo, i64 hi, i64 bound, F&& f) {
    if (hi - lo <= 16) {
        while (lo < hi && f(lo) > bound) ++lo;
        return lo;
    }
    while (lo < hi) {
        const i64 mid = lo + (hi - lo) / 2;
        if (f(mid) <= bound)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// The ellipse's pixels within [uLo, uHi] x [qLo, qHi] (folded offsets),
// part by part: part(flat, first, last) for the columns first .. last of the
// flat part (the row of column u is RowAt(u)), then for the rows of the
// steep part (the column of row q is ColumnAt(q)). Along either part both
// offsets change monotonically.
template <class Part>
void ApproxParts(const ApproxShape& s, i64 uLo, i64 uHi, i64 qLo, i64 qHi, Part&& part) {
    uLo = std::max<i64>(uLo, 0);
    qLo = std::max<i64>(qLo, 0);
    uHi = std::min(uHi, s.e.uMax);
    qHi = std::min(qHi, s.e.qMax);
    if (uLo > uHi || qLo > qHi) return;
    auto rowAt = [&](i64 u) { return s.RowAt(u); };
    auto columnAt = [&](i64 q) { return s.ColumnAt(q); };
    // Flat part: columns whose row is within [qLo, qHi]. The searches stop at
    // the last column when no row is low enough: that one is checked.
    i64 uFirst = uLo;
    i64 uLast = std::min(uHi, s.flatMax);
    if (uFirst <= uLast) {
        uFirst = FirstAtMost(uFirst, uLast, qHi, rowAt);
        uLast = FirstAtMost(uFirst, uLast + 1, qLo - 1, rowAt) - 1;
        if (uFirst <= uLast && rowAt(uFirst) <= qHi) part(true, uFirst, uLast);
    }
    // Steep part: rows whose column is within [uLo, uHi] and beyond the flat part.
    i64 qFirst = qLo;
    i64 qLast = std::min(qHi, s.steepMax);
    if (qFirst <= qLast) {
        const i64 uTop = std::min(uHi, s.e.uMax);
        const i64 uBottom = std::max(uLo, s.flatMax + 1);
        qFirst = FirstAtMost(qFirst, qLast, uTop, columnAt);
        qLast = FirstAtMost(qFirst, qLast + 1, uBottom - 1, columnAt) - 1;
        if (qFirst <= qLast && columnAt(qFirst) <= uTop) part(false, qFirst, qLast);
    }
}

// The offsets of part `flat`'s pixel at index i.
inline void PartPixel(const ApproxShape& s, bool flat, i64 i, i64& u, i64& q) {
    u = flat ? i : s.ColumnAt(i);
    q = flat ? s.RowAt(i) : i;
}

// The box [x0, x1) x [y0, y1) in quadrant k's folded offsets.
inline void QuadrantBox(const Ellipse& e, int quadrant, i64 x0, i64 y0, i64 x1, i64 y1, i64& uLo, i64& uHi, i64& qLo,
                        i64& qHi) {
    const bool left = quadrant == 1 || quadrant == 2;
    const bool upper = quadrant >= 2;
    uLo = left ? e.cx - e.ox - (x1 - 1) : x0 - e.cx;
    uHi = left ? e.cx - e.ox - x0 : x1 - 1 - e.cx;
    qLo = upper ? e.cy - e.oy - (y1 - 1) : y0 - e.cy;
    qHi = upper ? e.cy - e.oy - y0 : y1 - 1 - e.cy;
}

// The ellipse's pixels within a small box [x0, x1) x [y0, y1), each once (a
// pixel two quadrants share comes with the lower or right one): every column
// and row of it computed once.
template <class F>
void ApproxPixelsIn(const ApproxShape& s, i64 x0, i64 y0, i64 x1, i64 y1, F&& visit) {
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        i64 uLo, uHi, qLo, qHi;
        QuadrantBox(s.e, quadrant, x0, y0, x1, y1, uLo, uHi, qLo, qHi);
        uLo = std::max<i64>(uLo, 0);
        qLo = std::max<i64>(qLo, 0);
        uHi = std::min(uHi, s.e.uMax);
        qHi = std::min(qHi, s.e.qMax);
        if (uLo > uHi || qLo > qHi) continue;
        ArcPixel px;
        for (i64 u = uLo; u <= std::min(uHi, s.flatMax); ++u) {
            const i64 q = s.RowAt(u);
            if (q >= qLo && q <= qHi && QuadrantPixel(s.e, quadrant, u, q, px)) visit(px);
        }
        for (i64 q = qLo; q <= std::min(qHi, s.steepMax); ++q) {
            const i64 u = s.ColumnAt(q);
            if (u > s.flatMax && u >= uLo && u <= uHi && QuadrantPixel(s.e, quadrant, u, q, px)) visit(px);
        }
    }
}

// Where the ray from the ellipse's pixel centre along `dir` leaves it, and
// the pixels within 5 of there.
struct RayBox {
    i64 x = 0, y = 0;
    RayBox(const Ellipse& e, Vec dir) { RayPoint(e, dir, x, y); }
    template <class F>
    void Visit(const ApproxShape& s, F&& visit) const {
        ApproxPixelsIn(s, x - 5, y - 5, x + 6, y + 6, visit);
    }
};

}  // namespace raster::detail
