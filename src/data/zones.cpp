#include "data/zones.h"

#include <algorithm>

#include "data/walls.h"

namespace {

__extension__ typedef __int128 i128;

// Whether the edge a-b crosses the ray from p to the right, for p moved a
// hair right and a smaller hair below: the edge counts when it spans the
// row just below p, i.e. one end is below p's row and the other not
// (horizontal edges never), and p lies strictly left of where it crosses
// p's row. Exactly at the crossing, p's hair to the right puts it past.
bool Crosses(ZoneCorner a, ZoneCorner b, std::int64_t px, std::int64_t py) {
    const bool aBelow = a.y > py, bBelow = b.y > py;
    if (aBelow == bBelow) return false;
    // p left of the crossing: (px - ax) (by - ay) < (py - ay) (bx - ax) when by > ay.
    const i128 left = i128(px - a.x) * (std::int64_t(b.y) - a.y);
    const i128 right = i128(py - a.y) * (std::int64_t(b.x) - a.x);
    return bBelow ? left < right : left > right;
}

bool Inside(const std::vector<ZoneCorner>& ring, std::int64_t x, std::int64_t y) {
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if (Crosses(ring[j], ring[i], x, y)) inside = !inside;
    return inside;
}

}  // namespace

bool ZoneContains(const Zone& zone, std::int64_t x, std::int64_t y) {
    bool inside = false;
    for (const auto& ring : zone.rings)
        if (!ring.empty() && Inside(ring, x, y)) inside = !inside;
    return inside;
}

std::vector<ZoneRows> RowsByZone(const std::vector<Zone>& zones, const std::vector<ResultRow>& rows) {
    std::vector<ZoneRows> byZone(zones.size());
    for (std::size_t z = 0; z < zones.size(); ++z)
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!ZoneContains(zones[z], rows[i].x1, rows[i].y1)) continue;
            byZone[z].rows.push_back(i);
            byZone[z].estimateInside.push_back(ZoneContains(zones[z], rows[i].x2, rows[i].y2));
        }
    return byZone;
}

std::optional<double> ZoneHitRate(const ZoneRows& zone) {
    return ShareSet(zone.estimateInside);
}
