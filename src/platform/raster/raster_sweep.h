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

}  // namespace raster::detail
