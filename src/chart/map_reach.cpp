#include "chart/map_reach.h"

#include <algorithm>

namespace chart {

// Liang and Barsky's clipping: the segment a + t (b - a), 0 <= t <= 1,
// narrowed to the t within each of the box's four sides.
std::optional<MapSegment> ClippedSegment(MapPoint a, MapPoint b, const Box& box) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double low = 0, high = 1;
    const auto within = [&](double p, double q) {  // p t <= q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) low = std::max(low, t);
        else high = std::min(high, t);
        return low <= high;
    };
    if (!within(-dx, a.x - box.left) || !within(dx, box.right - a.x) || !within(-dy, a.y - box.top) ||
        !within(dy, box.bottom - a.y))
        return std::nullopt;
    const auto at = [&](double t) { return MapPoint{a.x + t * dx, a.y + t * dy}; };
    return MapSegment{low == 0 ? a : at(low), high == 1 ? b : at(high)};
}

RingOutline ClippedRing(const std::vector<MapPoint>& ring, const Box& box) {
    RingOutline outline;
    if (std::all_of(ring.begin(), ring.end(), [&](MapPoint p) { return box.Holds(p); })) {
        outline.lines.push_back(ring);
        outline.closed = true;
        return outline;
    }
    bool joined = false;  // the last line ends at the corner the next edge starts from
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const MapPoint a = ring[i], b = ring[(i + 1) % ring.size()];
        const std::optional<MapSegment> part = ClippedSegment(a, b, box);
        if (!part) {
            joined = false;
            continue;
        }
        const bool fromCorner = part->from.x == a.x && part->from.y == a.y;
        if (!(joined && fromCorner)) outline.lines.push_back({part->from});
        outline.lines.back().push_back(part->to);
        joined = part->to.x == b.x && part->to.y == b.y;
    }
    // The last line ends at the first corner the first line starts from: one line.
    auto& lines = outline.lines;
    if (joined && lines.size() > 1 && lines.front().front().x == ring[0].x && lines.front().front().y == ring[0].y) {
        lines.back().insert(lines.back().end(), lines.front().begin() + 1, lines.front().end());
        lines.erase(lines.begin());
    }
    return outline;
}

}  // namespace chart
