// Zones of a plan: named areas (rooms, corridors, the lobby), each one or
// more closed rings of whole plan pixels. A point lies in a zone by the
// even-odd rule over all the zone's rings: a ray from it crosses the rings'
// edges an odd number of times, so a ring inside another is a hole.
//
// The edge rule: a point on an edge or a corner counts as if it lay a hair
// to the right of where it is and a far smaller hair below (y grows down).
// So a point on an edge is in the zone when the zone lies to the edge's
// right (below it, for a level edge): in on a square's left and top edges,
// out on its right and bottom ones. Of zones that share an edge or a corner
// exactly one holds its points, and zones that tile a floor give every point
// to exactly one of them. A rectangle from (0, 0) to (10, 10) holds the
// points 0 to 9 on both axes: the 100 pixels it covers, as a cell does.
// Exact in integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/error_stats.h"

struct ZoneCorner {
    int x;
    int y;
};

struct Zone {
    std::string name;
    std::vector<std::vector<ZoneCorner>> rings;  // each of 3 or more corners; closed
};

bool ZoneContains(const Zone& zone, std::int64_t x, std::int64_t y);

// The rows whose true point lies in a zone, and for each whether its
// estimate lies in that zone too.
struct ZoneRows {
    std::vector<std::size_t> rows;  // ascending
    std::vector<bool> estimateInside;
};

// One entry per zone, in the zones' order.
std::vector<ZoneRows> RowsByZone(const std::vector<Zone>& zones, const std::vector<ResultRow>& rows);

// The zone detection probability: the share of the zone's rows whose
// estimate lies in the zone; nothing for a zone without rows.
std::optional<double> ZoneHitRate(const ZoneRows& zone);
