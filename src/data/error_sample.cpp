// ErrorSample (metric_set.h): compensated sums and order statistics by
// radix selection.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <thread>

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

// The errors are summed in blocks of this many, each block on its own and the
// blocks' sums then in order: the same sums whatever the number of threads.
constexpr std::size_t kSumBlock = std::size_t(1) << 16;
// Passes over the errors share them out among threads, one for each this
// many (each thread's counts take 256 KiB), at most 8.
constexpr std::size_t kErrorsPerThread = std::size_t(1) << 17;

unsigned ThreadsFor(std::size_t n) {
    const unsigned most = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    return unsigned(std::clamp<std::size_t>(n / kErrorsPerThread, 1, most));
}

// work(first, last, part) for `parts` stretches of [0, blocks), in threads.
template <class Work>
void ForBlocks(std::size_t blocks, unsigned parts, Work&& work) {
    std::vector<std::thread> threads;
    for (unsigned p = 1; p < parts; ++p)
        threads.emplace_back([&work, blocks, parts, p] { work(blocks * p / parts, blocks * (p + 1) / parts, p); });
    work(0, blocks / parts, 0);
    for (std::thread& t : threads) t.join();
}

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

// Buckets of a count: at most 2^16 of them, over the keys' range at first,
// then within the bucket that holds the rank.
constexpr int kDigitBits = 16;

// The number of bits of x: 0 for 0.
int BitLength(std::uint64_t x) { return x == 0 ? 0 : 64 - __builtin_clzll(x); }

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

namespace {

// The values of ranks k and k + 1 (when that is at hand) among value(i) for
// i < n, whose keys lie from `lowKey` to `highKey`.
//
// A radix selection on the keys: count the values in up to 2^16 buckets of the
// keys' range, go to the bucket that holds rank k, and count again within
// it, until few values remain there; copy those out and select among them.
// The values stay in their order, the passes are few (the first count can be
// kept for the next ranks; values over a few powers of two need one count and
// one copy), and the copy is at most a sixteenth of them.
template <class Value>
std::pair<double, std::optional<double>> SelectRank(std::size_t n, const Value& value, std::uint64_t lowKey,
                                                    std::uint64_t highKey, std::size_t k,
                                                    std::vector<std::size_t>* firstCounts) {
    const std::size_t few = std::max<std::size_t>(std::size_t(1) << 12, n / 16);
    // Fewer buckets for fewer values: the counts stay small beside them.
    const int mostBits = std::clamp(BitLength(n) - 4, 8, kDigitBits);
    // The keys left lie in [low, low + 2^width).
    std::uint64_t low = lowKey;
    int width = BitLength(highKey - low);
    const std::size_t blocks = (n + kSumBlock - 1) / kSumBlock;
    const unsigned threads = ThreadsFor(n);
    std::size_t rank = k, count = n;
    const auto within = [&](std::uint64_t key) { return width == 64 || key - low < (std::uint64_t(1) << width); };
    for (bool first = true; count > few && width > 0; first = false) {
        const int bits = std::min(mostBits, width);
        const int shift = width - bits;
        const bool kept = first && firstCounts != nullptr && !firstCounts->empty();
        std::vector<std::size_t> fresh;
        if (!kept) {
            // Each thread counts its stretch; the counts are added up.
            const std::size_t buckets = std::size_t(1) << bits;
            std::vector<std::vector<std::uint32_t>> partCounts(threads, std::vector<std::uint32_t>(buckets, 0));
            ForBlocks(blocks, threads, [&](std::size_t firstBlock, std::size_t lastBlock, unsigned part) {
                std::vector<std::uint32_t>& c = partCounts[part];
                const std::size_t end = std::min(n, lastBlock * kSumBlock);
                for (std::size_t i = firstBlock * kSumBlock; i < end; ++i) {
                    const std::uint64_t key = KeyOf(value(i));
                    if (within(key)) ++c[(key - low) >> shift];
                }
            });
            fresh.assign(buckets, 0);
            for (const std::vector<std::uint32_t>& c : partCounts)
                for (std::size_t d = 0; d < buckets; ++d) fresh[d] += c[d];
            if (first && firstCounts != nullptr) *firstCounts = std::move(fresh);
        }
        const std::vector<std::size_t>& counts = kept || (first && firstCounts != nullptr) ? *firstCounts : fresh;
        std::size_t digit = 0;
        while (rank >= counts[digit]) rank -= counts[digit++];
        count = counts[digit];
        low += std::uint64_t(digit) << shift;
        width = shift;
    }
    if (width == 0) return {ValueOf(low), std::nullopt};  // every value left has this key
    std::vector<std::vector<double>> parts(threads);
    ForBlocks(blocks, threads, [&](std::size_t firstBlock, std::size_t lastBlock, unsigned part) {
        const std::size_t end = std::min(n, lastBlock * kSumBlock);
        for (std::size_t i = firstBlock * kSumBlock; i < end; ++i) {
            const double v = value(i);
            if (within(KeyOf(v))) parts[part].push_back(v);
        }
    });
    std::vector<double> left;
    left.reserve(count);
    for (std::vector<double>& part : parts) {
        left.insert(left.end(), part.begin(), part.end());
        std::vector<double>().swap(part);
    }
    const auto at = left.begin() + std::ptrdiff_t(rank);
    std::nth_element(left.begin(), at, left.end());
    // Interpolating percentiles need the next rank too: it is at hand.
    std::optional<double> next;
    if (rank + 1 < left.size()) next = *std::min_element(at + 1, left.end());
    return {*at, next};
}

}  // namespace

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
