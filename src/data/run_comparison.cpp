/*
 * Compares two runs through tests on their errors and through bootstrap intervals of the
 * differences between their figures. Paired runs share one FigureStatistics, while unpaired ones
 * are resampled apart and then subtracted replicate by replicate. Intervals come back in the order
 * of the figures asked for, one slot each, with an empty optional where there is none.
 */
#include "data/run_comparison.h"

#include <algorithm>

#include "data/figure_intervals.h"

ErrorTests TestsBetween(const std::vector<double>& baseline, const std::vector<double>& other, bool paired,
                        PercentileMethod method, const std::optional<BootstrapOptions>& intervals) {
    ErrorTests tests;
    tests.mannWhitney = MannWhitneyU(other, baseline);
    tests.kolmogorovSmirnov = KolmogorovSmirnov(other, baseline);
    // Rows pair by index, so without equal, non-zero lengths the paired members stay empty. This
    // also keeps the division by other.size() below from dividing by zero.
    if (!paired || baseline.empty() || baseline.size() != other.size()) return tests;
    tests.wilcoxon = Wilcoxon(other, baseline);
    tests.sign = SignTest(other, baseline);
    tests.rankBiserial = RankBiserial(other, baseline);
    std::vector<double> differences(other.size());
    std::size_t better = 0;
    for (std::size_t i = 0; i < other.size(); ++i) {
        differences[i] = other[i] - baseline[i];
        // Adds 1 for a negative difference. Ties add nothing but stay in the denominator:
        // differences -1, 0, 2, -3 give a share of 2 / 4 = 0.5.
        better += differences[i] < 0;
    }
    tests.betterShare = double(better) / double(other.size());
    tests.medianDifference = Percentile(differences, Percent(50), method);
    if (intervals) {
        FigureStatistics statistics(method);
        const std::size_t column = statistics.AddColumn(differences);
        const SummaryStatistic median = statistics.PercentileOfColumn(column, Percent(50));
        // One statistic is asked for, so its interval is the first and only one taken.
        tests.medianInterval = BootstrapIntervals(statistics.Columns(), {median}, *intervals)[0];
    }
    return tests;
}

namespace {

std::vector<std::optional<Interval>> PairedDifferences(const RunRows& baseline, const RunRows& other,
                                                       const std::vector<Figure>& figures, PercentileMethod method,
                                                       const BootstrapOptions& options) {
    FigureStatistics statistics(method);
    // The order matters: the baseline becomes run 0 and the other run 1, the numbers passed to
    // Ask.
    statistics.AddRun(baseline);
    statistics.AddRun(other);
    const FigureStatistics::Asked asked = statistics.Ask(0, figures, 1);
    return IntervalsOfAsked(statistics, asked, figures.size(), options);
}

// What each run gives the intervals of the differences when the runs are
// resampled on their own: the replicates of every figure and, for BCa, its
// value and its jackknife values (empty where the run lacks the figure).
struct RunResamples {
    std::vector<std::vector<double>> replicates, jackknife;
    std::vector<double> estimates;
};

RunResamples Resamples(const RunRows& rows, const std::vector<Figure>& figures, PercentileMethod method,
                       const BootstrapOptions& options) {
    FigureStatistics statistics(method);
    statistics.AddRun(rows);
    const FigureStatistics::Asked asked = statistics.Ask(0, figures);
    // One slot per figure from the start. A figure the run lacks keeps its empty vectors, which is
    // how the callers recognise it.
    RunResamples run{std::vector<std::vector<double>>(figures.size()), std::vector<std::vector<double>>(figures.size()),
                     std::vector<double>(figures.size())};
    if (asked.statistics.empty()) return run;
    auto replicates = BootstrapReplicates(statistics.Columns(), asked.statistics, options);
    const bool bca = options.method == IntervalMethod::Bca;
    // Only BCa needs these values, so other methods skip the work. The placeholders have one entry
    // per statistic so that the loop below can index them whatever the method.
    const auto jackknife = bca ? JackknifeValues(statistics.Columns(), asked.statistics, options)
                               : std::vector<std::vector<double>>(asked.statistics.size());
    const auto estimates = bca ? PointEstimates(statistics.Columns(), asked.statistics)
                               : std::vector<double>(asked.statistics.size());
    for (std::size_t k = 0; k < replicates.size(); ++k) {
        // Statistics are numbered apart from figures, since a figure may have none. If only
        // figures 0 and 2 were asked, k = 1 must land in slot 2.
        const std::size_t figure = asked.figure[k];
        run.replicates[figure] = std::move(replicates[k]);
        run.jackknife[figure] = jackknife[k];
        run.estimates[figure] = estimates[k];
    }
    return run;
}

// The BCa interval of other - baseline for runs resampled on their own: the
// jackknife leaves out a row of one run with the other whole.
std::optional<Interval> UnpairedBca(std::vector<double> differences, const RunResamples& base,
                                    const RunResamples& other, std::size_t figure, Percent level) {
    const double b = base.estimates[figure], o = other.estimates[figure];
    std::vector<std::vector<double>> jackknives = {base.jackknife[figure], other.jackknife[figure]};
    if (jackknives[0].empty() || jackknives[1].empty()) return std::nullopt;  // a run of one row
    // Each left-out row gives a value of the whole difference, so a baseline value is subtracted
    // from o, while one of the other run has b taken from it. With b = 2.0 and o = 1.5, a baseline
    // value of 2.1 becomes -0.6.
    for (double& j : jackknives[0]) j = o - j;
    for (double& j : jackknives[1]) j = j - b;
    return BcaInterval(std::move(differences), o - b, jackknives, level);
}

}  // namespace

std::vector<std::optional<Interval>> DifferenceIntervals(const RunRows& baseline, const RunRows& other, bool paired,
                                                         const std::vector<Figure>& figures, PercentileMethod method,
                                                         const BootstrapOptions& options) {
    if (baseline.errors.empty() || other.errors.empty()) return std::vector<std::optional<Interval>>(figures.size());
    if (paired) return PairedDifferences(baseline, other, figures, method, options);
    BootstrapOptions otherOptions = options;
    // With one seed, two runs of equal length could draw the same rows in step, and their
    // replicates would not be independent.
    otherOptions.seed = options.seed + 1;
    const RunResamples base = Resamples(baseline, figures, method, options);
    const RunResamples changed = Resamples(other, figures, method, otherOptions);
    std::vector<std::optional<Interval>> intervals(figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (base.replicates[i].empty() || changed.replicates[i].empty()) continue;
        // The length comes from the baseline's replicates and relies on the other run having as
        // many: the two sets of options differ only in the seed.
        std::vector<double> differences(base.replicates[i].size());
        for (std::size_t r = 0; r < differences.size(); ++r)
            differences[r] = changed.replicates[i][r] - base.replicates[i][r];
        intervals[i] = options.method == IntervalMethod::Bca
                           ? UnpairedBca(std::move(differences), base, changed, i, options.level)
                           : PercentileInterval(std::move(differences), options.level);
    }
    return intervals;
}
