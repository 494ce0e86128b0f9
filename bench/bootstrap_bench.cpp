// The bootstrap of every figure: 10 000 resamples of 1023 rows (the most a
// results file has) for every figure --stats --stats-all prints with floors
// and both scores, by the percentile interval and by BCa; and of every figure's
// difference between two paired runs, as compare does. The goal: under 1 s
// on one core. bench/bootstrap_vs_scipy.sh puts scipy.stats.bootstrap beside it.
//   build/bench/bootstrap_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "data/figure_statistics.h"
#include "data/random_stream.h"

namespace {

constexpr std::size_t kRows = 1023;

RunRows Run(std::uint64_t seed) {
    RandomStream random(seed);
    RunRows rows;
    for (std::size_t i = 0; i < kRows; ++i) {
        const double u = (double(random.Next() >> 11) + 0.5) * 0x1p-53;
        rows.errors.push_back(-20 * std::log(u));  // exponential errors, pixels
        const bool hit = random.Below(10) != 0;
        rows.floorHits.push_back(hit);
        rows.penalised.push_back(rows.errors.back() + (hit ? 0 : 300));
    }
    return rows;
}

// Every figure of --stats --stats-all --percentiles 50,75,90,95 with floors,
// the penalised ones and both scores.
std::vector<Figure> Figures() {
    std::vector<Figure> figures = StatsFigures({50, 75, 90, 95}, true);
    figures.erase(figures.begin());  // rows
    const std::vector<Figure> penalised = PenalisedFigures(figures);
    figures.insert(figures.end(), penalised.begin(), penalised.end());
    figures.push_back({FigureKind::FloorHit});
    figures.push_back({FigureKind::ScoreIpin});
    figures.push_back({FigureKind::ScoreMeanPenalised});
    return figures;
}

void Bootstrap(benchmark::State& state, IntervalMethod method, bool paired) {
    FigureStatistics statistics(PercentileMethod::Linear);
    statistics.AddRun(Run(1));
    if (paired) statistics.AddRun(Run(2));
    std::vector<SummaryStatistic> asked;
    for (const Figure& figure : Figures()) {
        asked.push_back(*statistics.Of(0, figure));
        if (paired) {
            asked.push_back(*statistics.Of(1, figure));
            asked.push_back(*statistics.Difference(0, 1, figure));
        }
    }
    BootstrapOptions options;
    options.method = method;
    for (auto _ : state) benchmark::DoNotOptimize(BootstrapIntervals(statistics.Columns(), asked, options));
    state.counters["figures"] = double(asked.size());
}

void BM_PercentileEveryFigure(benchmark::State& state) { Bootstrap(state, IntervalMethod::Percentile, false); }
void BM_BcaEveryFigure(benchmark::State& state) { Bootstrap(state, IntervalMethod::Bca, false); }
void BM_PercentileTwoPairedRuns(benchmark::State& state) { Bootstrap(state, IntervalMethod::Percentile, true); }
void BM_BcaTwoPairedRuns(benchmark::State& state) { Bootstrap(state, IntervalMethod::Bca, true); }

BENCHMARK(BM_PercentileEveryFigure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BcaEveryFigure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PercentileTwoPairedRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BcaTwoPairedRuns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
