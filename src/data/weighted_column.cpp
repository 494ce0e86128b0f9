#include "data/weighted_column.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

double ColumnSummary::Variance(int ddof) const {
    if (total <= ddof) return 0;
    const double deviations = shiftedSquares - shiftedSum * shiftedSum / total;
    return std::max(deviations, 0.0) / (total - ddof);
}

WeightedColumn::WeightedColumn(std::vector<double> values) : m_values(std::move(values)) {
    std::vector<std::uint32_t> order(m_values.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return m_values[a] < m_values[b]; });
    m_rowOf = order;
    m_sorted.reserve(order.size());
    for (std::uint32_t row : order) m_sorted.push_back(m_values[row]);
    if (!m_values.empty()) m_shift = std::accumulate(m_values.begin(), m_values.end(), 0.0) / double(m_values.size());
}

std::size_t WeightedColumn::NeedPercentile(Percent percent, PercentileMethod method) {
    for (std::size_t i = 0; i < m_needs.size(); ++i)
        if (m_needs[i].method == method && m_needs[i].percent.Value() == percent.Value()) return i;
    m_needs.push_back({percent, method});
    return m_needs.size() - 1;
}

void WeightedColumn::NeedMad(PercentileMethod method) {
    m_mad = true;
    m_madMethod = method;
}

double WeightedColumn::ValueAt(std::size_t position) const {
    const auto after = std::upper_bound(m_before.begin(), m_before.end(), std::uint64_t(position));
    return m_sorted[std::size_t(after - m_before.begin()) - 1];
}

namespace {

// The percentile from the values at its order statistics.
double FromOrderStatistics(const OrderStatistics& at, double lower, double upper) {
    return at.weight == 0 ? lower : Blend(lower, upper, at.weight);
}

}  // namespace

void WeightedColumn::Summarize(const std::vector<std::uint32_t>& weights, std::size_t total, ColumnSummary& out) const {
    out.total = double(total);
    out.shift = m_shift;
    double sum = 0, squares = 0, raw = 0;
    for (std::size_t row = 0; row < m_values.size(); ++row) {
        const double w = weights[row], v = m_values[row], shifted = v - m_shift;
        sum += w * shifted;
        squares += w * shifted * shifted;
        raw += w * v * v;
    }
    out.shiftedSum = sum;
    out.shiftedSquares = squares;
    out.squares = raw;
    if (m_needs.empty() && !m_mad && !m_extremes) return;

    // One walk in sorted order: the weight before each value; every order
    // statistic is then a binary search.
    m_before.resize(m_sorted.size() + 1);
    m_before[0] = 0;
    for (std::size_t k = 0; k < m_sorted.size(); ++k) m_before[k + 1] = m_before[k] + weights[m_rowOf[k]];
    out.min = ValueAt(0);
    out.max = ValueAt(total - 1);
    out.percentiles.resize(m_needs.size());
    for (std::size_t i = 0; i < m_needs.size(); ++i) {
        const OrderStatistics at = PercentileRanks(total, m_needs[i].percent, m_needs[i].method);
        out.percentiles[i] = FromOrderStatistics(at, ValueAt(at.lower), at.weight == 0 ? 0 : ValueAt(at.upper));
    }
    if (!m_mad) return;
    const OrderStatistics median = PercentileRanks(total, Percent(50), m_madMethod);
    out.mad = Mad(total, FromOrderStatistics(median, ValueAt(median.lower), median.weight == 0 ? 0 : ValueAt(median.upper)));
}

// The deviations |v - median| rise from the median outwards on both sides,
// so the weight of those at most d is found by two binary searches, and the
// deviation at a weighted position by a binary search over each side's.
// Every deviation is computed as the direct walk would: median - v on the
// left, v - median on the right.
double WeightedColumn::Mad(std::size_t total, double median) const {
    const OrderStatistics at = PercentileRanks(total, Percent(50), m_madMethod);
    const std::size_t n = m_sorted.size();
    const std::size_t split = std::size_t(std::upper_bound(m_sorted.begin(), m_sorted.end(), median) - m_sorted.begin());
    const auto leftDeviation = [&](std::size_t k) { return median - m_sorted[k]; };
    const auto rightDeviation = [&](std::size_t k) { return m_sorted[k] - median; };
    const auto weightAtMost = [&](double d) {
        std::size_t low = 0, high = split;  // the first left value within d
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            (leftDeviation(mid) <= d ? high : low) = mid + (leftDeviation(mid) <= d ? 0 : 1);
        }
        const std::size_t first = low;
        low = split, high = n;  // the first right value beyond d
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            (rightDeviation(mid) <= d ? low : high) = mid + (rightDeviation(mid) <= d ? 1 : 0);
        }
        return m_before[low] - m_before[first];
    };
    // The smallest deviation with more than `position` of the weight at or below it.
    const auto deviationAt = [&](std::size_t position) {
        double best = std::numeric_limits<double>::infinity();
        std::size_t low = split, high = n;  // right: deviations ascend with k
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            (weightAtMost(rightDeviation(mid)) > position ? high : low) =
                mid + (weightAtMost(rightDeviation(mid)) > position ? 0 : 1);
        }
        if (low < n) best = rightDeviation(low);
        low = 0, high = split;  // left: deviations ascend as k falls
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            (weightAtMost(leftDeviation(mid)) > position ? low : high) =
                mid + (weightAtMost(leftDeviation(mid)) > position ? 1 : 0);
        }
        if (low > 0) best = std::min(best, leftDeviation(low - 1));
        return best;
    };
    const double lower = deviationAt(at.lower);
    return at.weight == 0 ? lower : Blend(lower, deviationAt(at.upper), at.weight);
}
