// The error map's overlays kept within cairo's reach. Cairo holds a path's
// coordinates as 24.8 fixed-point numbers, so a point more than 2^23 units
// from the surface's origin wraps round and is drawn in the wrong place;
// rows and zone corners are 32-bit numbers and may lie that far off the
// plan. What lies wholly within the reach of the part being drawn is drawn
// as it is; a line that leaves it is cut at its edge (far off the plan,
// where nothing of it shows); a mark or a label not wholly in it is left out.
#pragma once

#include <optional>
#include <vector>

#include "chart/error_map_drawing.h"

namespace chart {

// How far beyond the part being drawn the overlays reach: far more than
// anything on it shows, and well within cairo's coordinates.
constexpr double kMapReach = 1 << 21;

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool Meets(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool Holds(MapPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    bool Holds(const Box& b) const { return b.left >= left && b.right <= right && b.top >= top && b.bottom <= bottom; }
    Box Grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

struct MapSegment {
    MapPoint from, to;
};

// The part of the segment from a to b that lies in `box`, if any.
std::optional<MapSegment> ClippedSegment(MapPoint a, MapPoint b, const Box& box);

// A closed ring's outline within `box`, as lines to stroke: the ring itself
// (`closed`) when every corner lies in the box, else the parts of its edges
// in the box, those that meet at a corner joined into one line.
struct RingOutline {
    std::vector<std::vector<MapPoint>> lines;
    bool closed = false;
};
RingOutline ClippedRing(const std::vector<MapPoint>& ring, const Box& box);

}  // namespace chart
