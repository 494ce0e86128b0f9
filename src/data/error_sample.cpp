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

struct Sums {
    double sum = 0;
    double squares = 0;
    double deviations = 0;  // squared, around the mean
    bool Finite() const { return std::isfinite(sum) && std::isfinite(squares) && std::isfinite(deviations); }
};

// The sums over the errors times `scale`; the smallest and largest error
// too, where asked. Around the mean in a second pass: no cancellation when
// the errors are large and close together.
Sums SumsOf(const std::vector<double>& values, double scale, double* min, double* max) {
    CompensatedSum sum, squares;
    for (double e : values) {
        const double x = e * scale;
        sum.Add(x);
        squares.Add(x * x);
        if (min != nullptr) *min = std::min(*min, e);
        if (max != nullptr) *max = std::max(*max, e);
    }
    Sums sums{sum.Value(), squares.Value(), 0};
    if (values.empty()) return sums;
    const double mean = sums.sum / double(values.size());
    CompensatedSum deviations;
    for (double e : values) deviations.Add((e * scale - mean) * (e * scale - mean));
    sums.deviations = deviations.Value();
    return sums;
}

// Past this many selections one sort costs no more than the next ones.
constexpr std::size_t kSelectionsBeforeSorting = 32;

}  // namespace

ErrorSample::ErrorSample(std::vector<double> errors) : m_values(std::move(errors)) {
    if (!m_values.empty()) m_min = m_max = m_values.front();
    Sums sums = SumsOf(m_values, 1, &m_min, &m_max);
    // Errors so large that their sums overflow (squares past 1e154) are
    // summed again scaled down by a power of two, which is exact: the
    // figures come out as numbers, and are the same for any smaller errors.
    if (!sums.Finite() && m_max > 0 && std::isfinite(m_max)) {
        m_unscale = std::ldexp(1.0, std::ilogb(m_max) + 1);
        sums = SumsOf(m_values, 1 / m_unscale, nullptr, nullptr);
    }
    m_sum = sums.sum;
    m_sumOfSquares = sums.squares;
    m_squaredDeviations = sums.deviations;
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

double ErrorSample::Rmse() const { return std::sqrt(m_sumOfSquares / double(Count())) * m_unscale; }

double ErrorSample::Std() const { return std::sqrt(m_squaredDeviations / double(Count())) * m_unscale; }

double ErrorSample::Std1() const {
    return Count() < 2 ? 0.0 : std::sqrt(m_squaredDeviations / double(Count() - 1)) * m_unscale;
}
