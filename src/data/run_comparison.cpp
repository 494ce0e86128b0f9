#include "data/run_comparison.h"

#include <algorithm>

#include "data/figure_intervals.h"

ErrorTests TestsBetween(const std::vector<double>& baseline, const std::vector<double>& other, bool paired,
                        PercentileMethod method, const std::optional<BootstrapOptions>& intervals) {
    ErrorTests tests;
    tests.mannWhitney = MannWhitneyU(other, baseline);
    tests.kolmogorovSmirnov = KolmogorovSmirnov(other, baseline);
    if (!paired || baseline.empty() || baseline.size() != other.size()) return tests;
    tests.wilcoxon = Wilcoxon(other, baseline);
    tests.sign = SignTest(other, baseline);
    tests.rankBiserial = RankBiserial(other, baseline);
    std::vector<double> differences(other.size());
    std::size_t better = 0;
    for (std::size_t i = 0; i < other.size(); ++i) {
        differences[i] = other[i] - baseline[i];
        better += differences[i] < 0;
    }
    tests.betterShare = double(better) / double(other.size());
    tests.medianDifference = Percentile(differences, Percent(50), method);
    if (intervals) {
        FigureStatistics statistics(method);
        const std::size_t column = statistics.AddColumn(differences);
        const SummaryStatistic median = statistics.PercentileOfColumn(column, Percent(50));
        tests.medianInterval = BootstrapIntervals(statistics.Columns(), {median}, *intervals)[0];
    }
    return tests;
}

namespace {

std::vector<std::optional<Interval>> PairedDifferences(const RunRows& baseline, const RunRows& other,
                                                       const std::vector<Figure>& figures, PercentileMethod method,
                                                       const BootstrapOptions& options) {
    FigureStatistics statistics(method);
    statistics.AddRun(baseline);
    statistics.AddRun(other);
    const FigureStatistics::Asked asked = statistics.Ask(0, figures, 1);
    return IntervalsOfAsked(statistics, asked, figures.size(), options);
}

// Each run's replicates of every figure (empty where it lacks one).
std::vector<std::vector<double>> Replicates(const RunRows& rows, const std::vector<Figure>& figures,
                                            PercentileMethod method, const BootstrapOptions& options) {
    FigureStatistics statistics(method);
    statistics.AddRun(rows);
    const FigureStatistics::Asked asked = statistics.Ask(0, figures);
    std::vector<std::vector<double>> replicates(figures.size());
    if (asked.statistics.empty()) return replicates;
    auto found = BootstrapReplicates(statistics.Columns(), asked.statistics, options);
    for (std::size_t k = 0; k < found.size(); ++k) replicates[asked.figure[k]] = std::move(found[k]);
    return replicates;
}

}  // namespace

std::vector<std::optional<Interval>> DifferenceIntervals(const RunRows& baseline, const RunRows& other, bool paired,
                                                         const std::vector<Figure>& figures, PercentileMethod method,
                                                         const BootstrapOptions& options) {
    if (baseline.errors.empty() || other.errors.empty()) return std::vector<std::optional<Interval>>(figures.size());
    if (paired) return PairedDifferences(baseline, other, figures, method, options);
    BootstrapOptions otherOptions = options;
    otherOptions.seed = options.seed + 1;
    const auto base = Replicates(baseline, figures, method, options);
    const auto changed = Replicates(other, figures, method, otherOptions);
    std::vector<std::optional<Interval>> intervals(figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (base[i].empty() || changed[i].empty()) continue;
        std::vector<double> differences(base[i].size());
        for (std::size_t r = 0; r < differences.size(); ++r) differences[r] = changed[i][r] - base[i][r];
        intervals[i] = PercentileInterval(std::move(differences), options.level);
    }
    return intervals;
}
