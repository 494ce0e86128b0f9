// The arc rule's sweep written out the plain way, shared by the plain arcs of
// traced and of untraced ellipses: each quadrant's copy of a pixel placed by
// its direction in one sweep round from +x in the drawing direction.
#pragma once

#include <utility>

#include "platform/raster/raster_ellipse.h"

// One quadrant's copy of an ellipse pixel.
struct PlainCopy {
    raster::detail::i64 x, y;
    raster::detail::Vec fold;
    int quadrant;
    raster::detail::i64 along;
};

// Quadrant k's copy of the pixel at folded offset (u, q).
PlainCopy PlainCopyOf(const raster::detail::Ellipse& e, int quadrant, raster::detail::i64 u, raster::detail::i64 q);

// The sweep from the ray through (xs, ys) to the ray through (xe, ye).
class PlainSweep {
public:
    PlainSweep(const raster::detail::Ellipse& e, int xs, int ys, int xe, int ye, bool clockwise);

    // Where the copy is in the sweep (earlier: less), and whether it is on the arc.
    std::pair<int, raster::detail::i64> Place(const PlainCopy& c, bool& on) const;

    raster::detail::Vec StartRay() const { return m_start; }
    raster::detail::Vec EndRay() const { return m_end; }

    // A direction's place in the sweep: the half-turn (0 first, 1 second, 2
    // the return to +x) and the vector, mirrored for counter-clockwise so
    // that the sweep always turns the same way.
    struct Angle {
        int half;
        raster::detail::Vec v;
    };

private:
    const raster::detail::Ellipse& m_e;
    bool m_cw;
    raster::detail::Vec m_start, m_end;
    Angle m_startAngle, m_endAngle;
    int m_span;
};
