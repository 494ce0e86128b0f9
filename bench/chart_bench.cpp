// One CDF chart of three results files of 1023 rows each (the most the viewer
// shows), with the median and p75 marked, drawn to each format in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "chart/chart.h"

namespace {

// The engine's seed is fixed, and the scale grows from 1 to 3, so the three curves have mean
// errors of about 2, 4 and 6 and spread apart on the chart.
std::vector<CdfCurve> ThreeRuns() {
    std::mt19937 random(10);
    std::vector<CdfCurve> curves;
    for (int run = 0; run < 3; ++run) {
        std::gamma_distribution<double> errors(2.0, 1.0 + run);
        CdfCurve curve{"run" + std::to_string(run + 1) + ".txt", {}, {}};
        for (int row = 0; row < 1023; ++row) curve.values.push_back(errors(random));
        // Only a copy is sorted, so the curve keeps its values in drawn order. Of 1023 sorted
        // values, index 511 has 511 on either side, and index 767 is the 768th, the first rank at
        // or above 0.75 * 1023 = 767.25.
        std::vector<double> sorted = curve.values;
        std::sort(sorted.begin(), sorted.end());
        curve.markers = {{"median", sorted[511]}, {"p75", sorted[767]}};
        curves.push_back(curve);
    }
    return curves;
}

const AxisTitles kTitles{"error (m)", "fraction of rows"};

void BM_CdfToFormat(benchmark::State& state) {
    // Built before the timed loop, so drawing the random values is not measured.
    const std::vector<CdfCurve> curves = ThreeRuns();
    // The argument is the enum value registered with Arg below.
    const auto format = ChartFormat(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<unsigned char> chart = DrawCdf(curves, kTitles, format);
        bytes = chart.size();
        benchmark::DoNotOptimize(chart.data());
    }
    state.counters["bytes"] = double(bytes);
    state.SetLabel(format == ChartFormat::Png ? "png" : format == ChartFormat::Svg ? "svg" : "pdf");
}
BENCHMARK(BM_CdfToFormat)
    ->Arg(int(ChartFormat::Png))
    ->Arg(int(ChartFormat::Svg))
    ->Arg(int(ChartFormat::Pdf))
    ->Unit(benchmark::kMillisecond);

void BM_CdfToPixels(benchmark::State& state) {
    const std::vector<CdfCurve> curves = ThreeRuns();
    for (auto _ : state) {
        const ChartPixels pixels = DrawCdfPixels(curves, kTitles);
        benchmark::DoNotOptimize(pixels.pixels.data());
    }
}
BENCHMARK(BM_CdfToPixels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
