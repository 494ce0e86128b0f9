// The figures window's table of zones (the viewer's --zones): one line per
// zone with its rows (those whose true point lies in it), their median and
// 90th percentile error (linear), and the zone detection probability
// zone_hit; metres with a scale, else pixels.
#pragma once

#include <string>
#include <vector>

#include "data/error_stats.h"
#include "data/scale.h"
#include "data/zones.h"

// Empty without zones.
std::string ZoneTableText(const std::vector<ResultRow>& rows, const std::vector<Zone>& zones, const Scale& scale);
