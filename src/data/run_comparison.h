// What compares one run with a baseline: the interval of each figure's
// difference (other minus baseline), over rows resampled in pairs for runs on
// the same test points and independently otherwise; and the tests between
// their errors (rank_tests.h) with the effect sizes.
#pragma once

#include <optional>
#include <vector>

#include "data/figure_statistics.h"
#include "data/rank_tests.h"

// The tests between the errors of two runs. Differences are other minus
// baseline: negative where the other run's error is smaller.
struct ErrorTests {
    // Paired runs only.
    std::optional<TestResult> wilcoxon;        // scipy.stats.wilcoxon(other, baseline)
    std::optional<TestResult> sign;            // binomtest(rows where other < baseline, rows where they differ)
    std::optional<double> betterShare;         // rows where other < baseline, over all rows
    std::optional<double> medianDifference;    // the median of the per-row differences, by the method
    std::optional<Interval> medianInterval;    // its bootstrap interval, with intervals asked
    std::optional<double> rankBiserial;        // matched pairs, of the differences
    // Paired and unpaired runs.
    std::optional<TestResult> mannWhitney;     // scipy.stats.mannwhitneyu(other, baseline)
    std::optional<TestResult> kolmogorovSmirnov;  // scipy.stats.ks_2samp(other, baseline)
};

ErrorTests TestsBetween(const std::vector<double>& baseline, const std::vector<double>& other, bool paired,
                        PercentileMethod method, const std::optional<BootstrapOptions>& intervals);

// The bootstrap interval of other's figure less baseline's, for each figure:
// paired, one resample of the row pairs serves every figure; unpaired, each
// run is resampled on its own (the other's stream seeded by seed + 1), and
// BCa's jackknife leaves out one row of one run at a time (as
// scipy.stats.bootstrap of two samples with paired=False).
// Nothing where a run lacks the figure, or the interval cannot be computed.
std::vector<std::optional<Interval>> DifferenceIntervals(const RunRows& baseline, const RunRows& other, bool paired,
                                                         const std::vector<Figure>& figures, PercentileMethod method,
                                                         const BootstrapOptions& options);
