// ErrorSample (metric_set.h): compensated sums and order statistics by
// radix selection.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/metric_set.h"
#include "data/sample_passes.h"

using namespace sample_passes;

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
    void Add(const CompensatedSum& other) {
        Add(other.m_sum);
        Add(other.m_compensation);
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

struct BlockSums {
    CompensatedSum sum, squares, deviations;
    double smallest = 0, largest = 0;
};

// The sums over the errors times `scale`; the smallest and largest error
// too, where asked. Around the mean in a second pass: no cancellation when
// the errors are large and close together.
Sums SumsOf(const std::vector<double>& values, double scale, double* min, double* max) {
    Sums sums;
    if (values.empty()) return sums;
    const std::size_t n = values.size(), blocks = (n + kSumBlock - 1) / kSumBlock;
    std::vector<BlockSums> parts(blocks);
    const unsigned threads = ThreadsFor(n);
    const auto each = [&](std::size_t block, auto&& add) {
        const std::size_t end = std::min(n, (block + 1) * kSumBlock);
        for (std::size_t i = block * kSumBlock; i < end; ++i) add(parts[block], values[i]);
    };
    ForBlocks(blocks, threads, [&](std::size_t first, std::size_t last, unsigned) {
        for (std::size_t b = first; b < last; ++b) {
            // In locals: stores through references could alias the values.
            double smallest = values[b * kSumBlock], largest = smallest;
            each(b, [&](BlockSums& s, double e) {
                const double x = e * scale;
                s.sum.Add(x);
                s.squares.Add(x * x);
                smallest = std::min(smallest, e);
                largest = std::max(largest, e);
            });
            parts[b].smallest = smallest;
            parts[b].largest = largest;
        }
    });
    CompensatedSum sum, squares;
    double smallest = values.front(), largest = smallest;
    for (const BlockSums& s : parts) {
        sum.Add(s.sum);
        squares.Add(s.squares);
        smallest = std::min(smallest, s.smallest);
        largest = std::max(largest, s.largest);
    }
    if (min != nullptr) *min = smallest;
    if (max != nullptr) *max = largest;
    sums.sum = sum.Value();
    sums.squares = squares.Value();
    const double mean = sums.sum / double(n);
    ForBlocks(blocks, threads, [&](std::size_t first, std::size_t last, unsigned) {
        for (std::size_t b = first; b < last; ++b)
            each(b, [&](BlockSums& s, double e) { s.deviations.Add((e * scale - mean) * (e * scale - mean)); });
    });
    CompensatedSum deviations;
    for (const BlockSums& s : parts) deviations.Add(s.deviations);
    sums.deviations = deviations.Value();
    return sums;
}

// Past this many ranks one sort costs no more than the next ones.
constexpr std::size_t kRanksBeforeSorting = 32;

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
    const auto known = m_ranks.find(k);
    if (known != m_ranks.end()) return known->second;
    if (m_ranks.size() >= kRanksBeforeSorting) return Sorted()[k];
    const auto [value, next] = SelectRank(
        Count(), [this](std::size_t i) { return m_values[i]; }, KeyOf(m_min), KeyOf(m_max), k, &m_topDigits);
    if (next) m_ranks[k + 1] = *next;
    return m_ranks[k] = value;
}

double ErrorSample::PercentileOfDeviations(double center, Percent percent, PercentileMethod method) const {
    const OrderStatistics at = PercentileRanks(Count(), percent, method);
    const auto deviation = [this, center](std::size_t i) { return std::fabs(m_values[i] - center); };
    const double widest = std::max(std::fabs(m_max - center), std::fabs(m_min - center));
    const auto [lower, next] = SelectRank(Count(), deviation, KeyOf(0.0), KeyOf(widest), at.lower, nullptr);
    if (at.weight == 0 || at.upper == at.lower) return lower;
    const double upper = next ? *next : SelectRank(Count(), deviation, KeyOf(0.0), KeyOf(widest), at.upper, nullptr).first;
    return Blend(lower, upper, at.weight);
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
