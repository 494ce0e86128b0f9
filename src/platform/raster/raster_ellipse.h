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
// for the pixels of a given box (raster_approx.h).
#pragma once

#include <algorithm>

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

// The pixel where the ray from the ellipse's pixel centre along `dir` leaves it.
void RayPoint(const Ellipse& e, Vec dir, i64& x, i64& y);

// False when no pixel of the ellipse, traced or not, can lie in the box
// [x0, x1) x [y0, y1): the continuous ellipse passes nowhere near it.
bool CurveMayMeet(const Ellipse& e, i64 x0, i64 y0, i64 x1, i64 y1);

}  // namespace raster::detail
