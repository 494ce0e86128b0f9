// Zingl's trace of one quadrant of the ellipse in a rectangle (see
// raster_ellipse.h), taken up anywhere along its way.
//
// A state (p, q) is p steps in from the side and q rows out from the middle
// row; the trace runs from (0, 0) to (uMax, qMax), one king's step at a time,
// never back. The trace's residual and its two increments at a state are sums
// of arithmetic series, so they have a closed form, and so do the two choices
// each step makes:
//   down(p, q): 2 err(p, q) <= dy(q)           (a step out)
//   in(p, q):   2 err(p, q) >= dx(p) or !down  (a step in)
// Along a row `down` turns true once and stays, along a column `in` does.
//
// To take the trace up near a given point, two walks that obey the same
// steps are started on either side of it: one from the row's threshold of
// `down` (every walk that comes along the row from the side leaves it there),
// one from the point where a walk coming down the column, or along the row
// from beyond the trace, meets it. Walks never cross without meeting, the
// trace runs between the two, and where they meet the trace passes too.
#pragma once

#include <cstddef>

#include "platform/raster/raster_detail.h"

namespace raster::detail {

struct TracePoint {
    i64 p;
    i64 q;
};

// Before or at, along the trace (for states of the trace).
inline bool NotAfter(TracePoint s, TracePoint t) { return s.p <= t.p && s.q <= t.q; }

// The ellipse's trace quantities; a = width - 1, b = height - 1, a + b at most 2^16 (+ 2).
struct Zingl {
    i64 a, b;
    i64 uMax, qMax;  // the last state
    i64 dx0, dy0, err0, stepX, stepY;

    Zingl(i64 width1, i64 height1);
    i128 Err(i64 p, i64 q) const {
        return i128(err0) + i128(q) * dy0 + i128(stepY) * q * (q + 1) / 2 + i128(p) * dx0 +
               i128(stepX) * p * (p + 1) / 2;
    }
    i64 Dx(i64 p) const { return dx0 + stepX * p; }
    i64 Dy(i64 q) const { return dy0 + stepY * q; }
    bool Down(i64 p, i64 q) const { return 2 * Err(p, q) <= Dy(q); }
    bool In(i64 p, i64 q) const {
        const i128 e2 = 2 * Err(p, q);
        return e2 >= Dx(p) || e2 > Dy(q);
    }
};

// One step of the trace loop from (p, q) with its running values: a row
// out, a column on, or both.
inline void TraceStep(const Zingl& z, i64& p, i64& q, i64& dx, i64& dy, i64& err) {
    const i64 e2 = 2 * err;
    const bool down = e2 <= dy;
    if (down) {
        ++q;
        dy += z.stepY;
        err += dy;
    }
    if (e2 >= dx || !down) {
        ++p;
        dx += z.stepX;
        err += dx;
    }
}

// One state of the trace with the values the trace loop holds there (they
// stay below 2^50 for every ellipse that is traced).
struct TraceCursor {
    i64 p = 0, q = 0;
    i64 dx = 0, dy = 0, err = 0;
    bool tip = false;  // in the middle column (p == uMax), where the trace runs straight out

    TracePoint At() const { return {p, q}; }
    // To the next state; false at the last one. In the middle column every
    // step is one row out, whatever the loop would choose.
    bool Next(const Zingl& z) {
        if (tip) {
            if (q >= z.qMax) return false;
            ++q;
            return true;
        }
        TraceStep(z, p, q, dx, dy, err);
        tip = p >= z.uMax;
        return q <= z.qMax;
    }
};

TraceCursor CursorAt(const Zingl& z, TracePoint s);  // s must be a state of the trace

// A state of the trace before the first one at or beyond `corner` (both
// coordinates at least the corner's), as late as is cheap to find; the first
// state when the corner is (0, 0) or nothing earlier is found.
TraceCursor ResumeBefore(const Zingl& z, TracePoint corner);

// The whole trace into `out`, which holds `capacity` states (at least
// uMax + qMax + 1); returns the count.
std::size_t TraceWhole(const Zingl& z, TracePoint* out, std::size_t capacity);

}  // namespace raster::detail
