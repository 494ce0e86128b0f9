#include "platform/raster/raster_trace.h"

#include <algorithm>
#include <cmath>

namespace raster::detail {

Zingl::Zingl(i64 width1, i64 height1) : a(width1), b(height1), uMax(width1 / 2), qMax(height1 / 2) {
    const i64 b1 = b & 1;
    dx0 = 4 * (1 - a) * b * b;
    dy0 = 4 * (b1 + 1) * a * a;
    err0 = dx0 + dy0 + b1 * a * a;
    stepX = 8 * b * b;
    stepY = 8 * a * a;
}

TraceCursor CursorAt(const Zingl& z, TracePoint s) {
    TraceCursor c;
    c.p = s.p;
    c.q = s.q;
    c.dx = z.Dx(s.p);
    c.dy = z.Dy(s.q);
    c.err = i64(z.Err(s.p, s.q));
    c.tip = s.p >= z.uMax;
    return c;
}

std::size_t TraceWhole(const Zingl& z, TracePoint* out, std::size_t capacity) {
    // The cursor's steps with everything in registers: the loop, then the middle column.
    i64 p = 0, q = 0, dx = z.dx0, dy = z.dy0, err = z.err0;
    std::size_t n = 0;
    while (p < z.uMax && n < capacity) {
        out[n++] = {p, q};
        TraceStep(z, p, q, dx, dy, err);
    }
    for (; q <= z.qMax && n < capacity; ++q) out[n++] = {p, q};
    return n;
}

namespace {

// The first x in [lo, hi] where `pred` holds, hi + 1 if none; pred turns
// from false to true once on [lo, hi]. Searched outwards from `guess`.
template <class Pred>
i64 FirstTrue(i64 lo, i64 hi, i64 guess, Pred&& pred) {
    if (lo > hi) return lo;
    guess = std::clamp(guess, lo, hi);
    i64 below = lo - 1, above = hi + 1;  // pred false at below (or none), true at above (or none)
    if (pred(guess)) {
        above = guess;
        for (i64 step = 1; above - step >= lo; step *= 2) {
            if (!pred(above - step)) {
                below = above - step;
                break;
            }
            above -= step;
        }
    } else {
        below = guess;
        for (i64 step = 1; below + step <= hi; step *= 2) {
            if (pred(below + step)) {
                above = below + step;
                break;
            }
            below += step;
        }
    }
    while (above - below > 1) {
        const i64 mid = below + (above - below) / 2;
        if (pred(mid))
            above = mid;
        else
            below = mid;
    }
    return above;
}

// The continuous quadrant the trace follows, in its own coordinates.
struct Curve {
    double ra, rb, hx, hy;
    i64 uMax;
    explicit Curve(const Zingl& z)
        : ra(double(z.a) / 2), rb(double(z.b) / 2), hx(double(z.a & 1) / 2), hy(double(z.b & 1) / 2), uMax(z.uMax) {}
    i64 PAtRow(i64 q) const {
        const double t = std::min(1.0, (double(q) + hy) / rb);
        return uMax - i64(std::lround(ra * std::sqrt(1 - t * t) - hx));
    }
    i64 QAtColumn(i64 p) const {
        const double t = std::min(1.0, (double(uMax - p) + hx) / ra);
        return i64(std::lround(rb * std::sqrt(1 - t * t) - hy));
    }
};

// Two walks from either side of the trace, stepped until they meet; false
// when they have not met within a few steps or run out of the trace.
bool Meet(const Zingl& z, TracePoint s1, TracePoint s2, TraceCursor& met) {
    TraceCursor w1 = CursorAt(z, s1);
    TraceCursor w2 = CursorAt(z, s2);
    for (int steps = 0; steps < 64; ++steps) {
        if (w1.p == w2.p && w1.q == w2.q) {
            met = w1;
            return true;
        }
        TraceCursor& behind = w1.p + w1.q <= w2.p + w2.q ? w1 : w2;
        if (!behind.Next(z)) return false;
    }
    return false;
}

// Steep parts: the walks through row q (q >= 1). One starts where `down`
// first holds along the row (every walk from the side passes there), the
// other at a column where the trace has already come down to the row: one
// where the next row's threshold of `in` lies at q or beyond.
bool MeetOnRow(const Zingl& z, const Curve& curve, i64 q, TraceCursor& met) {
    const i64 guess = curve.PAtRow(q);
    const i64 last = z.uMax - 1;  // where `down` and `in` change monotonically along a row
    const i64 fromSide = FirstTrue(0, last, guess, [&](i64 p) { return z.Down(p, q); });
    const i64 reached = FirstTrue(0, last, guess, [&](i64 p) { return !z.In(p, q - 1); });
    return Meet(z, {reached, q}, {fromSide, q}, met);
}

// Flat parts: the walks through column p (1 <= p < uMax). One starts where
// `in` first holds down the column (every walk from the top passes there),
// the other at a row the trace reaches only at this column or beyond.
bool MeetOnColumn(const Zingl& z, const Curve& curve, i64 p, TraceCursor& met) {
    const i64 guess = curve.QAtColumn(p);
    const i64 last = z.qMax + 1;
    const i64 fromTop = std::min(z.qMax, FirstTrue(0, last, guess, [&](i64 q) { return z.In(p, q); }));
    const i64 beyond = std::min(last, FirstTrue(0, last, guess, [&](i64 q) { return !z.Down(p - 1, q); }));
    return Meet(z, {p, fromTop}, {p, beyond}, met);
}

TraceCursor StraightBefore(const Zingl& z, TracePoint corner) {
    if (z.qMax == 0) return CursorAt(z, {corner.q > 0 ? z.uMax : std::clamp<i64>(corner.p - 1, 0, z.uMax), 0});
    return CursorAt(z, {0, corner.p > 0 ? z.qMax : std::clamp<i64>(corner.q - 1, 0, z.qMax)});
}

}  // namespace

TraceCursor ResumeBefore(const Zingl& z, TracePoint corner) {
    if (corner.p <= 0 && corner.q <= 0) return CursorAt(z, {0, 0});
    // A trace along one row or column is every state of it.
    if (z.qMax == 0 || z.uMax == 0) return StraightBefore(z, corner);
    const Curve curve(z);
    // Near where the trace comes to the corner: down its row or along its column.
    TracePoint entry{curve.PAtRow(std::max<i64>(corner.q, 0)), std::max<i64>(corner.q, 0)};
    if (entry.p < corner.p) entry = {corner.p, curve.QAtColumn(std::min(corner.p, z.uMax))};
    entry.p = std::clamp<i64>(entry.p, 0, z.uMax);
    entry.q = std::clamp<i64>(entry.q, 0, z.qMax);
    const bool steep = -z.Dx(entry.p) > z.Dy(entry.q);
    for (i64 back = 2; back <= (i64(1) << 17); back *= 4) {
        TraceCursor met;
        const i64 row = entry.q - back;
        const i64 column = entry.p - back;
        if ((steep ? row : column) < 1) break;
        const bool found =
            steep ? MeetOnRow(z, curve, row, met) : column < z.uMax && MeetOnColumn(z, curve, column, met);
        if (found && (met.p < corner.p || met.q < corner.q)) return met;
    }
    return CursorAt(z, {0, 0});
}

}  // namespace raster::detail
