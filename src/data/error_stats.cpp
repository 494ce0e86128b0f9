/*
 * Cuts the viewer's fixed arrays down to the rows in use and measures each row's point-to-point
 * distance.
 */
#include "data/error_stats.h"

#include <cmath>
#include <cstdint>

#include "data/metric_set.h"

std::vector<ResultRow> ShownRows(const PlotData& state) {
    std::vector<ResultRow> rows;
    // The bound is tested before the array is read, so a full table needs no end value.
    for (int i = 0; i < PlotData::kMaxRows && state.m_nX1[i] != PlotData::kEnd; ++i) {
        const int x1 = state.m_nX1[i], y1 = state.m_nY1[i], x2 = state.m_nX2[i], y2 = state.m_nY2[i];
        rows.push_back({x1, y1, x2, y2, PointDistance(x1, y1, x2, y2)});
    }
    return rows;
}

double PointDistance(int x1, int y1, int x2, int y2) {
    // The differences need 33 bits; a double holds them exactly.
    const auto dx = double(std::int64_t(x2) - std::int64_t(x1));
    const auto dy = double(std::int64_t(y2) - std::int64_t(y1));
    return std::hypot(dx, dy);
}

