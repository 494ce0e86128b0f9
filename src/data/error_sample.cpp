// ErrorSample (metric_set.h): compensated sums and order statistics by
// selection.
#include <algorithm>
#include <cmath>

#include "data/metric_set.h"

namespace {

// Neumaier's compensated sum: the rounding error of every addition is kept
// and added back at the end, so the sum is as if added in twice the
// precision, whatever the number of terms.
class CompensatedSum {
public:
    void Add(double x) {
        const double t = m_sum + x;
        m_compensation += std::fabs(m_sum) >= std::fabs(x) ? (m_sum - t) + x : (x - t) + m_sum;
        m_sum = t;
    }
    double Value() const { return m_sum + m_compensation; }

private:
    double m_sum = 0;
    double m_compensation = 0;
};

// Past this many selections one sort costs no more than the next ones.
constexpr std::size_t kSelectionsBeforeSorting = 32;

}  // namespace

ErrorSample::ErrorSample(std::vector<double> errors) : m_values(std::move(errors)) {
    CompensatedSum sum, squares;
    if (!m_values.empty()) m_min = m_max = m_values.front();
    for (double e : m_values) {
        sum.Add(e);
        squares.Add(e * e);
        m_min = std::min(m_min, e);
        m_max = std::max(m_max, e);
    }
    m_sum = sum.Value();
    m_sumOfSquares = squares.Value();
    // Around the mean, in a second pass: no cancellation when the errors
    // are large and close together.
    if (m_values.empty()) return;
    const double mean = Mean();
    CompensatedSum deviations;
    for (double e : m_values) deviations.Add((e - mean) * (e - mean));
    m_squaredDeviations = deviations.Value();
}

const std::vector<double>& ErrorSample::Sorted() const {
    if (!m_sorted) std::sort(m_values.begin(), m_values.end());
    m_sorted = true;
    return m_values;
}

double ErrorSample::OrderStatistic(std::size_t k) const {
    if (m_sorted) return m_values[k];
    const auto next = std::lower_bound(m_placed.begin(), m_placed.end(), k);
    if (next != m_placed.end() && *next == k) return m_values[k];
    // Only the stretch between the neighbouring placed ranks holds rank k.
    const std::size_t low = next == m_placed.begin() ? 0 : *(next - 1) + 1;
    const std::size_t high = next == m_placed.end() ? m_values.size() : *next;
    const auto at = [this](std::size_t i) { return m_values.begin() + std::ptrdiff_t(i); };
    std::nth_element(at(low), at(k), at(high));
    m_placed.insert(next, k);
    if (m_placed.size() >= kSelectionsBeforeSorting) Sorted();
    return m_values[k];
}

double ErrorSample::Percentile(Percent percent, PercentileMethod method) const {
    const OrderStatistics at = PercentileRanks(Count(), percent, method);
    const double lower = OrderStatistic(at.lower);
    if (at.weight == 0 || at.upper == at.lower) return lower;
    return Blend(lower, OrderStatistic(at.upper), at.weight);
}

double ErrorSample::Rmse() const { return std::sqrt(m_sumOfSquares / double(Count())); }

double ErrorSample::Std() const { return std::sqrt(m_squaredDeviations / double(Count())); }

double ErrorSample::Std1() const {
    return Count() < 2 ? 0.0 : std::sqrt(m_squaredDeviations / double(Count() - 1));
}
