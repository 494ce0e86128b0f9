// ErrorSample (metric_set.h): compensated sums and order statistics by
// radix selection.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// Past this many ranks one sort costs no more than the next ones.
constexpr std::size_t kRanksBeforeSorting = 32;

// The key's digits from the top: the first, whose count is kept for the
// next ranks, has about a 64th as many buckets as there are errors (8 to 20
// bits: 2^20 buckets split the errors 1/256 of a power of two apart), the
// others 16 bits.
constexpr int kNextDigitBits = 16;
int FirstDigitBits(std::size_t n) {
    int bits = 0;
    while (bits < 63 && (std::size_t(1) << (bits + 1)) <= n) ++bits;
    return std::clamp(bits - 6, 8, 20);
}

// The double's bits as an unsigned key in the same order.
std::uint64_t KeyOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits >> 63 ? ~bits : bits | (std::uint64_t(1) << 63);
}

double ValueOf(std::uint64_t key) {
    const std::uint64_t bits = key >> 63 ? key & ~(std::uint64_t(1) << 63) : ~key;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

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

// A radix selection on the keys, a digit at a time from the top: count the
// values under each next digit among those that share the digits found so
// far, go to the digit that holds rank k, and once few values remain
// there, copy them out and select among them. The errors stay in their order,
// the passes are few (the first count is kept for the next ranks), and the
// copy is at most a sixteenth of them.
double ErrorSample::OrderStatistic(std::size_t k) const {
    if (m_sorted) return m_values[k];
    const auto known = m_ranks.find(k);
    if (known != m_ranks.end()) return known->second;
    if (m_ranks.size() >= kRanksBeforeSorting) return Sorted()[k];
    const std::size_t few = std::max<std::size_t>(std::size_t(1) << 16, m_values.size() / 16);
    std::uint64_t mask = 0, prefix = 0;
    std::size_t rank = k, count = m_values.size();
    int bits = FirstDigitBits(m_values.size());
    for (int shift = 64 - bits; count > few; bits = std::min(kNextDigitBits, shift), shift -= bits) {
        const std::uint64_t digits = std::uint64_t(1) << bits;
        std::vector<std::size_t> fresh;
        const std::vector<std::size_t>* counts = &m_topDigits;
        if (mask != 0 || m_topDigits.empty()) {
            fresh.assign(digits, 0);
            for (double v : m_values) {
                const std::uint64_t key = KeyOf(v);
                if ((key & mask) == prefix) ++fresh[(key >> shift) & (digits - 1)];
            }
            if (mask == 0) m_topDigits = std::move(fresh);
            counts = mask == 0 ? &m_topDigits : &fresh;
        }
        std::size_t digit = 0;
        while (rank >= (*counts)[digit]) rank -= (*counts)[digit++];
        count = (*counts)[digit];
        mask |= (digits - 1) << shift;
        prefix |= std::uint64_t(digit) << shift;
        if (shift == 0) break;
    }
    double value = ValueOf(prefix);  // every value left has this key
    if (count > few) return m_ranks[k] = value;
    std::vector<double> left;
    left.reserve(count);
    for (double v : m_values)
        if ((KeyOf(v) & mask) == prefix) left.push_back(v);
    std::nth_element(left.begin(), left.begin() + std::ptrdiff_t(rank), left.end());
    value = left[rank];
    return m_ranks[k] = value;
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
