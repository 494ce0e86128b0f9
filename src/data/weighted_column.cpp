#include "data/weighted_column.h"

#include <algorithm>
#include <cmath>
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

void WeightedColumn::ValuesAt(const std::vector<std::uint32_t>& weights, const std::vector<std::size_t>& positions,
                              std::vector<double>& out) const {
    out.resize(positions.size());
    std::size_t before = 0, k = 0;  // the weight of the sorted values before k
    for (std::size_t i = 0; i < positions.size(); ++i) {
        while (before + weights[m_rowOf[k]] <= positions[i]) before += weights[m_rowOf[k++]];
        out[i] = m_sorted[k];
    }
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
        if (weights[row] == 0) continue;
        const double w = weights[row], v = m_values[row], shifted = v - m_shift;
        sum += w * shifted;
        squares += w * shifted * shifted;
        raw += w * v * v;
    }
    out.shiftedSum = sum;
    out.shiftedSquares = squares;
    out.squares = raw;
    std::size_t first = 0, last = m_sorted.size() - 1;
    while (weights[m_rowOf[first]] == 0) ++first;
    while (weights[m_rowOf[last]] == 0) --last;
    out.min = m_sorted[first];
    out.max = m_sorted[last];

    std::vector<OrderStatistics> ranks;
    std::vector<std::size_t> positions;
    for (const Need& need : m_needs) {
        ranks.push_back(PercentileRanks(total, need.percent, need.method));
        positions.insert(positions.end(), {ranks.back().lower, ranks.back().upper});
    }
    const OrderStatistics median = PercentileRanks(total, Percent(50), m_madMethod);
    if (m_mad) positions.insert(positions.end(), {median.lower, median.upper});
    std::vector<std::size_t> sorted(positions);
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> values;
    ValuesAt(weights, sorted, values);
    const auto valueAt = [&](std::size_t position) {
        return values[std::size_t(std::lower_bound(sorted.begin(), sorted.end(), position) - sorted.begin())];
    };
    out.percentiles.resize(m_needs.size());
    for (std::size_t i = 0; i < m_needs.size(); ++i)
        out.percentiles[i] = FromOrderStatistics(ranks[i], valueAt(ranks[i].lower), valueAt(ranks[i].upper));
    if (m_mad) out.mad = Mad(weights, total, FromOrderStatistics(median, valueAt(median.lower), valueAt(median.upper)));
}

// The deviations |v - median| rise from the median outwards on both sides:
// merged from there, the weighted median of the deviations is reached
// without sorting them.
double WeightedColumn::Mad(const std::vector<std::uint32_t>& weights, std::size_t total, double median) const {
    const OrderStatistics at = PercentileRanks(total, Percent(50), m_madMethod);
    auto right = std::size_t(std::upper_bound(m_sorted.begin(), m_sorted.end(), median) - m_sorted.begin());
    std::size_t left = right;  // the next left one is left - 1
    std::size_t before = 0;
    double lower = 0;
    for (;;) {
        const bool takeLeft = right == m_sorted.size() ||
                              (left > 0 && median - m_sorted[left - 1] <= m_sorted[right] - median);
        const std::size_t k = takeLeft ? --left : right++;
        const std::uint32_t w = weights[m_rowOf[k]];
        if (w == 0) continue;
        const double deviation = std::abs(m_sorted[k] - median);
        if (before <= at.lower && at.lower < before + w) lower = deviation;
        if (at.upper < before + w) return FromOrderStatistics(at, lower, deviation);
        before += w;
    }
}
