#include "data/error_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

std::vector<ResultRow> ShownRows(const CViewerState& state) {
    std::vector<ResultRow> rows;
    for (int i = 0; i < CViewerState::kMaxRows && state.m_nX1[i] != CViewerState::kEnd; ++i) {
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

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double rank = double(values.size() - 1) * std::clamp(p, 0.0, 1.0);
    const auto lower = std::size_t(rank);
    if (lower + 1 >= values.size()) return values.back();
    const double fraction = rank - double(lower);
    return values[lower] + fraction * (values[lower + 1] - values[lower]);
}

ErrorStats SummarizeErrors(const std::vector<double>& distances) {
    ErrorStats stats;
    if (distances.empty()) return stats;
    double sum = 0;
    double sumOfSquares = 0;
    for (double d : distances) {
        sum += d;
        sumOfSquares += d * d;
    }
    const auto n = double(distances.size());
    stats.rows = int(distances.size());
    stats.mean = sum / n;
    stats.rmse = std::sqrt(sumOfSquares / n);
    stats.median = Percentile(distances, 0.5);
    stats.p90 = Percentile(distances, 0.9);
    stats.max = *std::max_element(distances.begin(), distances.end());
    return stats;
}
