/*
 * Estimates the uncertainty of statistics by resampling rows, where a resample is a vector of row
 * counts applied to each column's summary. BootstrapIntervals is the driver: BootstrapReplicates
 * yields a vector of values per statistic, and either PercentileInterval reads two percentiles
 * from it, or PointEstimates and JackknifeValues supply what BcaInterval needs to shift those
 * percentiles. A single random stream runs through the resamples in order, so each one depends on
 * the draws before it. The row count comes from the first column, so there must be at least one.
 */
#include "data/bootstrap.h"

#include <algorithm>
#include <cmath>

#include "data/normal_distribution.h"

namespace {

// The percentile of the replicates at `percent`, by linear, selected.
double ReplicatePercentile(std::vector<double>& replicates, Percent percent) {
    const OrderStatistics at = PercentileRanks(replicates.size(), percent, PercentileMethod::Linear);
    const auto lower = replicates.begin() + std::ptrdiff_t(at.lower);
    // Selection reorders the caller's vector without sorting it. A second call on the same vector
    // still works, because it selects again over the whole range.
    std::nth_element(replicates.begin(), lower, replicates.end());
    if (at.weight == 0) return *lower;
    // Nothing behind `lower` is smaller than it now, so the next order statistic is the minimum of
    // that tail. The tail is empty when `lower` is the last element, which is why weight 0 has to
    // return first.
    return Blend(*lower, *std::min_element(lower + 1, replicates.end()), at.weight);
}

// (100 - level) / 2 percent, from the level's decimal: exactly 2.5 for 95.
Percent LowerTail(Percent level) {
    // Counting in units of the last decimal keeps the subtraction exact: 99.9 is 999 at scale 1,
    // giving (1000 - 999) / 20 = 0.05, where 100 - 99.9 in doubles is slightly off.
    const double unit = std::pow(10.0, level.Scale());
    return Percent((100 * unit - double(level.Digits())) / (2 * unit));
}

// `total` is the sum of the weights: rows for a resample, rows - 1 when the jackknife leaves one
// out.
void Summarize(const std::vector<WeightedColumn>& columns, const std::vector<std::uint32_t>& weights,
               std::size_t total, std::vector<ColumnSummary>& summaries) {
    summaries.resize(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) columns[c].Summarize(weights, total, summaries[c]);
}

}  // namespace

std::optional<Percent> ParseConfidenceLevel(std::string_view text) {
    std::string error;
    const auto parsed = ParsePercentiles(text, error);
    // Both bounds are excluded: a level of 100 would leave a tail of 0, whose normal quantile is
    // infinite.
    if (!parsed || parsed->size() != 1 || (*parsed)[0] <= 0 || (*parsed)[0] >= 100) return std::nullopt;
    return Percent((*parsed)[0]);
}

const char* IntervalMethodName(IntervalMethod method) {
    return method == IntervalMethod::Bca ? "bca-bootstrap" : "percentile-bootstrap";
}

void DrawResample(RandomStream& random, std::size_t rows, std::size_t block, std::vector<std::uint32_t>& weights) {
    weights.assign(rows, 0);
    if (block <= 1) {
        for (std::size_t i = 0; i < rows; ++i) ++weights[random.Below(rows)];
        return;
    }
    // Without this cap, rows - block + 1 would wrap around for a block longer than the data. A
    // block equal to rows leaves 0 as the only start, so each weight becomes 1.
    block = std::min(block, rows);
    for (std::size_t drawn = 0; drawn < rows;) {
        const std::size_t start = std::size_t(random.Below(rows - block + 1));
        // `drawn` cuts the last block: 10 rows in blocks of 4 take 4, 4 and 2 rows, with starts
        // from 0 to 6, so start + i stays at most 9.
        for (std::size_t i = 0; i < block && drawn < rows; ++i, ++drawn) ++weights[start + i];
    }
}

Interval PercentileInterval(std::vector<double> replicates, Percent level) {
    const Percent tail = LowerTail(level);
    const double lo = ReplicatePercentile(replicates, tail);
    return {lo, ReplicatePercentile(replicates, Percent(100 - tail.Value()))};
}

std::optional<Interval> BcaInterval(std::vector<double> replicates, double estimate,
                                    const std::vector<std::vector<double>>& jackknives, Percent level) {
    double below = 0;
    // Adds 2 for a replicate below the estimate and 1 for an equal one, hence the division by 2n:
    // replicates 1, 2, 2, 5 with estimate 2 give 4 / 8 = 0.5, so z0 is 0.
    for (double r : replicates) below += (r < estimate) + (r <= estimate);
    const double z0 = NormalQuantile(below / (2 * double(replicates.size())));
    double cubes = 0, squares = 0;
    for (const std::vector<double>& jackknife : jackknives) {
        double mean = 0;
        for (double j : jackknife) mean += j;
        const double n = double(jackknife.size());
        mean /= n;
        double sampleCubes = 0, sampleSquares = 0;
        for (double j : jackknife) {
            const double u = (n - 1) * (mean - j);
            sampleCubes += u * u * u;
            sampleSquares += u * u;
        }
        // With one sample the powers of n cancel in `a`; with several they weigh each by its own
        // size. Jackknife values 1, 2, 6 give u = 4, 2, -6, cubes -144 / 27, squares 56 / 9 and a
        // of about -0.057.
        cubes += sampleCubes / (n * n * n);
        squares += sampleSquares / (n * n);
    }
    const double a = cubes / (6 * std::pow(squares, 1.5));
    const double z = NormalQuantile(LowerTail(level).Value() / 100);
    // With z0 and a both 0 this is NormalCdf(zTail), and the result equals the percentile
    // interval.
    const auto end = [&](double zTail) { return NormalCdf(z0 + (z0 + zTail) / (1 - a * (z0 + zTail))); };
    const double low = end(z), high = end(-z);
    // Deviations that are all 0 make `a` 0 / 0, and the NaN carries through to both ends. It must
    // be caught before it is turned into a rank.
    if (!std::isfinite(low) || !std::isfinite(high)) return std::nullopt;
    return Interval{ReplicatePercentile(replicates, Percent(100 * low)),
                    ReplicatePercentile(replicates, Percent(100 * high))};
}

std::vector<std::vector<double>> JackknifeValues(const std::vector<WeightedColumn>& columns,
                                                 const std::vector<SummaryStatistic>& statistics,
                                                 const BootstrapOptions& options) {
    const std::size_t rows = columns.front().Rows();
    std::vector<std::vector<double>> jackknife(statistics.size());
    if (rows < 2) return jackknife;
    for (std::vector<double>& values : jackknife) values.resize(rows);
    std::vector<std::uint32_t> weights(rows, 1);
    std::vector<ColumnSummary> summaries;
    for (std::size_t left = 0; left < rows && !options.Cancelled(); ++left) {
        // One weight is 0 at a time and is set back to 1 below, so the vector need not be rebuilt
        // for each row.
        weights[left] = 0;
        Summarize(columns, weights, rows - 1, summaries);
        for (std::size_t s = 0; s < statistics.size(); ++s) jackknife[s][left] = statistics[s](summaries);
        weights[left] = 1;
    }
    return jackknife;
}

std::vector<double> PointEstimates(const std::vector<WeightedColumn>& columns,
                                   const std::vector<SummaryStatistic>& statistics) {
    const std::size_t rows = columns.front().Rows();
    std::vector<ColumnSummary> summaries;
    Summarize(columns, std::vector<std::uint32_t>(rows, 1), rows, summaries);
    std::vector<double> estimates;
    for (const SummaryStatistic& statistic : statistics) estimates.push_back(statistic(summaries));
    return estimates;
}

std::vector<std::vector<double>> BootstrapReplicates(const std::vector<WeightedColumn>& columns,
                                                     const std::vector<SummaryStatistic>& statistics,
                                                     const BootstrapOptions& options) {
    const std::size_t rows = columns.front().Rows();
    // Sized up front, so after a cancel the resamples not reached remain 0.
    std::vector<std::vector<double>> replicates(statistics.size(), std::vector<double>(options.resamples));
    RandomStream random(options.seed);
    std::vector<std::uint32_t> weights;
    std::vector<ColumnSummary> summaries;
    for (std::size_t r = 0; r < options.resamples && !options.Cancelled(); ++r) {
        DrawResample(random, rows, options.block, weights);
        Summarize(columns, weights, rows, summaries);
        for (std::size_t s = 0; s < statistics.size(); ++s) replicates[s][r] = statistics[s](summaries);
    }
    return replicates;
}

std::vector<std::optional<Interval>> BootstrapIntervals(const std::vector<WeightedColumn>& columns,
                                                        const std::vector<SummaryStatistic>& statistics,
                                                        const BootstrapOptions& options) {
    const std::size_t rows = columns.front().Rows();
    std::vector<std::vector<double>> replicates = BootstrapReplicates(columns, statistics, options);
    std::vector<std::optional<Interval>> intervals;
    // The percentile method returns before the jackknife, which costs one summary of the columns
    // per row.
    if (options.method == IntervalMethod::Percentile) {
        for (std::vector<double>& values : replicates) intervals.push_back(PercentileInterval(std::move(values), options.level));
        return intervals;
    }
    const std::vector<double> estimates = PointEstimates(columns, statistics);
    const std::vector<std::vector<double>> jackknife = JackknifeValues(columns, statistics, options);
    for (std::size_t s = 0; s < statistics.size(); ++s)
        intervals.push_back(rows > 1 ? BcaInterval(std::move(replicates[s]), estimates[s], {jackknife[s]}, options.level)
                                     : std::nullopt);
    return intervals;
}
