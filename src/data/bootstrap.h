// Confidence intervals of figures by the bootstrap over rows: the percentile
// interval and BCa as scipy.stats.bootstrap computes them, over resamples of
// single rows or of blocks of consecutive rows (the moving-block bootstrap).
// Every resample is drawn once and serves every figure; a resample is a
// weighting of the rows (how often each was drawn), so nothing is copied or
// sorted per resample.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/random_stream.h"
#include "data/weighted_column.h"

enum class IntervalMethod { Percentile, Bca };

struct BootstrapOptions {
    Percent level{95};          // the confidence level in percent
    std::size_t resamples = 10000;
    std::uint64_t seed = kDefaultSeed;
    std::size_t block = 1;      // rows per block; 1 resamples single rows
    IntervalMethod method = IntervalMethod::Percentile;
    // Set (by another thread) to stop the work: the bootstrap then returns
    // early with intervals that mean nothing, for the caller to drop.
    const std::atomic<bool>* cancel = nullptr;

    bool Cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
};

// A confidence level as written on a command line: a plain decimal above 0
// and below 100 ("95", "99.5"); nothing for any other text.
std::optional<Percent> ParseConfidenceLevel(std::string_view text);

// "percentile-bootstrap", "bca-bootstrap".
const char* IntervalMethodName(IntervalMethod method);

struct Interval {
    double lo = 0, hi = 0;
};

// The weights of one resample of `rows` rows: `rows` rows drawn with
// replacement, or with block L > 1, ceil(rows / L) blocks of L consecutive
// rows, each starting at a row drawn from 0 .. rows - L, the last cut so
// that `rows` rows are drawn in all. A block longer than the rows is all of them.
void DrawResample(RandomStream& random, std::size_t rows, std::size_t block, std::vector<std::uint32_t>& weights);

// The percentile interval: the level's two percentiles, by `linear`, of the
// statistic over the resamples: at (100 - level) / 2 and (100 + level) / 2.
Interval PercentileInterval(std::vector<double> replicates, Percent level);

// The BCa interval (Efron and Tibshirani 1993, 14.3): z0 = Phi^-1 of the share
// of replicates below the estimate (those equal counting half), the
// acceleration a = sum U^3 / (6 (sum U^2)^1.5) with U the jackknife values'
// deviations from their mean, and the ends the percentiles, by `linear`, at
// Phi(z0 + (z0 + z) / (1 - a (z0 + z))) for z = Phi^-1 of both tails. With
// several independent samples (a difference between two runs on different
// test points), `jackknives` holds the statistic's jackknife values over each
// sample, the others whole, and a sums each sample's U^3 / n^3 over its
// U^2 / n^2, as scipy.stats.bootstrap does. Nothing when these are not
// finite (every replicate or jackknife value equal, a sample of one row).
std::optional<Interval> BcaInterval(std::vector<double> replicates, double estimate,
                                    const std::vector<std::vector<double>>& jackknives, Percent level);

// A figure as a function of the summaries of the columns (in their order).
using SummaryStatistic = std::function<double(const std::vector<ColumnSummary>&)>;

// The values of every statistic over the same resamples of the rows of the
// columns (all of one length n > 0): resample r draws its weights from a
// stream seeded by the seed, in order.
std::vector<std::vector<double>> BootstrapReplicates(const std::vector<WeightedColumn>& columns,
                                                     const std::vector<SummaryStatistic>& statistics,
                                                     const BootstrapOptions& options);

// The intervals of every statistic over the same resamples of the rows of the
// columns (all of one length n > 0). Resample r draws its weights from a
// stream seeded by the seed; BCa's jackknife leaves out one row at a time.
std::vector<std::optional<Interval>> BootstrapIntervals(const std::vector<WeightedColumn>& columns,
                                                        const std::vector<SummaryStatistic>& statistics,
                                                        const BootstrapOptions& options);

// The jackknife values of every statistic: over the rows with row i left
// out, for each row i in order (none for a single row). Stops early when
// cancelled, with values that mean nothing.
std::vector<std::vector<double>> JackknifeValues(const std::vector<WeightedColumn>& columns,
                                                 const std::vector<SummaryStatistic>& statistics,
                                                 const BootstrapOptions& options);

// The statistics over every row once (each weight 1), as the figures are.
std::vector<double> PointEstimates(const std::vector<WeightedColumn>& columns,
                                   const std::vector<SummaryStatistic>& statistics);
