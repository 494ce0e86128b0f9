// The arcs' sweep: which directions lie between an arc's two rays, in the
// order the arc is drawn (the rule is described in raster_arc.cpp).
#pragma once

#include "platform/raster/raster_detail.h"
#include "platform/raster/raster_ellipse.h"

namespace raster::detail {

// A direction's place in the sweep: its half-turn (0 the first, from +x up to
// -x; 1 the second, from -x up to +x; 2 back at +x, closing the sweep) and,
// within it, the direction, turned upside down for counter-clockwise arcs so
// that every sweep turns clockwise.
struct Angle {
    int turn;
    Vec v;
};

inline Angle AngleOf(Vec v, bool clockwise, bool closing) {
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
inline bool TiesPass(const Angle& ray) { return ray.turn == 0 || (ray.turn == 1 && ray.v.y == 0); }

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

Sweep MakeSweep(const Ellipse& e, Point start, Point end, bool clockwise);

// True when the quadrant lies in the sweep's second half-turn.
inline bool Closes(const Sweep& s, int quadrant) { return s.clockwise ? quadrant >= 2 : quadrant <= 1; }

// The direction by which a pixel is placed in the sweep: its folded offset,
// its true one where that is zero, +x for the centre itself.
inline Vec DirectionOf(Vec fold, Vec offset) {
    if (fold.x != 0 || fold.y != 0) return fold;
    if (offset.x != 0 || offset.y != 0) return offset;
    return {1, 0};
}

// Whether a quadrant's copy of a pixel in direction `dir` is past the start
// ray, and whether it is short of the end ray.
template <class Int>
[[gnu::always_inline]] inline bool PastStart(const Sweep& s, Vec dir, bool closing) {
    const int c = Compare<Int>(AngleOf(dir, s.clockwise, closing), s.start);
    return c > 0 || (c == 0 && s.startTiesPass);
}
template <class Int>
[[gnu::always_inline]] inline bool ShortOfEnd(const Sweep& s, Vec dir, bool closing) {
    const int c = Compare<Int>(AngleOf(dir, s.clockwise, closing), s.end);
    return c < 0 || (c == 0 && !s.endTiesPass);
}

// Past the start ray or short of the end ray, for a quadrant's copies off
// the axes: their directions all lie in one half-turn, so the answer is the
// same for all of them unless that is the ray's half-turn, where it is the
// sign of the cross product with the ray, linear in the folded offset (u, q).
template <class Int>
struct RayTest {
    int all;     // 1 or 0: the answer for every such copy; -1: by the sign
    i64 a, b;    // the cross product a u + b q
    bool above;  // the answer is true where a u + b q > 0 (else where < 0) ...
    bool onRay;  // ... or, where it is 0, this

    static RayTest Past(const Sweep& s, int quadrant) { return Of(s, quadrant, s.start, true, s.startTiesPass); }
    static RayTest Short(const Sweep& s, int quadrant) { return Of(s, quadrant, s.end, false, !s.endTiesPass); }
    bool operator()(i64 u, i64 q) const {
        if (all >= 0) return all == 1;
        const Int c = Int(a) * u + Int(b) * q;
        return c == 0 ? onRay : (c > 0) == above;
    }

private:
    static RayTest Of(const Sweep& s, int quadrant, const Angle& ray, bool past, bool onRay) {
        const bool left = quadrant == 1 || quadrant == 2, upper = quadrant >= 2;
        const i64 sx = left ? -1 : 1, sy = upper == s.clockwise ? -1 : 1;  // y turned over for counter-clockwise
        const int turn = sy > 0 ? 0 : 1;
        RayTest t{};
        if (turn != ray.turn) {
            t.all = (turn > ray.turn) == past ? 1 : 0;
            return t;
        }
        t.all = -1;
        t.a = sx * ray.v.y;
        t.b = -sy * ray.v.x;
        t.above = !past;
        t.onRay = onRay;
        return t;
    }
};

}  // namespace raster::detail
