// Charts in memory: a CDF of three results files of 1023 rows each (the most
// the viewer shows), with the median and p75 marked, to each format and to
// pixels; then the charts whose cost is their pixels: a CDF of three runs of
// 10^6 rows (sorted, as the figures hand them over) to each format, against
// the same drawn step by step and against the one sort it needs, and the
// error plot of 10^6 rows to each format.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "chart/chart.h"

namespace {

std::vector<double> Errors(std::size_t n, int run) {
    std::mt19937 random(10 + run);
    std::gamma_distribution<double> errors(2.0, 1.0 + run);
    std::vector<double> values(n);
    for (double& v : values) v = errors(random);
    return values;
}

std::vector<CdfCurve> ThreeRuns(std::size_t rows) {
    std::vector<CdfCurve> curves;
    for (int run = 0; run < 3; ++run) {
        CdfCurve curve{"run" + std::to_string(run + 1) + ".txt", Errors(rows, run), {}};
        std::sort(curve.values.begin(), curve.values.end());
        curve.markers = {{"median", curve.values[rows / 2]}, {"p75", curve.values[rows * 3 / 4]}};
        curves.push_back(curve);
    }
    return curves;
}

const AxisTitles kTitles{"error (m)", "fraction of rows"};

const char* FormatName(ChartFormat format) {
    return format == ChartFormat::Png ? "png" : format == ChartFormat::Svg ? "svg" : "pdf";
}

void BM_CdfToFormat(benchmark::State& state) {
    const std::vector<CdfCurve> curves = ThreeRuns(1023);
    const auto format = ChartFormat(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<unsigned char> chart = DrawCdf(curves, kTitles, format);
        bytes = chart.size();
        benchmark::DoNotOptimize(chart.data());
    }
    state.counters["bytes"] = double(bytes);
    state.SetLabel(FormatName(format));
}
BENCHMARK(BM_CdfToFormat)
    ->Arg(int(ChartFormat::Png))
    ->Arg(int(ChartFormat::Svg))
    ->Arg(int(ChartFormat::Pdf))
    ->Unit(benchmark::kMillisecond);

void BM_CdfToPixels(benchmark::State& state) {
    const std::vector<CdfCurve> curves = ThreeRuns(1023);
    for (auto _ : state) {
        const ChartPixels pixels = DrawCdfPixels(curves, kTitles);
        benchmark::DoNotOptimize(pixels.pixels.data());
    }
}
BENCHMARK(BM_CdfToPixels)->Unit(benchmark::kMillisecond);

// Three runs of a million rows, sorted: arg 0-2 the format, arg 1 whether
// every step is drawn (the drawing before the columns collapsed).
void BM_CdfOfMillions(benchmark::State& state) {
    static const std::vector<CdfCurve> curves = ThreeRuns(1000000);
    const auto format = ChartFormat(state.range(0));
    CdfOptions options;
    options.everyStep = state.range(1) != 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<unsigned char> chart = DrawCdf(curves, kTitles, format, {}, options);
        bytes = chart.size();
        benchmark::DoNotOptimize(chart.data());
    }
    state.counters["bytes"] = double(bytes);
    state.SetLabel(std::string(FormatName(format)) + (options.everyStep ? ", every step" : ""));
}
BENCHMARK(BM_CdfOfMillions)
    ->Args({int(ChartFormat::Png), 0})
    ->Args({int(ChartFormat::Svg), 0})
    ->Args({int(ChartFormat::Pdf), 0})
    ->Args({int(ChartFormat::Png), 1})
    ->Unit(benchmark::kMillisecond);

// The one sort such a chart needs: three runs of a million errors.
void BM_SortThreeMillions(benchmark::State& state) {
    std::vector<std::vector<double>> runs;
    for (int run = 0; run < 3; ++run) runs.push_back(Errors(1000000, run));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<double>> copies = runs;
        state.ResumeTiming();
        for (auto& run : copies) std::sort(run.begin(), run.end());
        benchmark::DoNotOptimize(copies.data());
    }
}
BENCHMARK(BM_SortThreeMillions)->Unit(benchmark::kMillisecond);

void BM_ErrorPlotOfAMillion(benchmark::State& state) {
    static const std::vector<ErrorSeries> series = [] {
        ErrorSeries s{"run1.txt", Errors(1000000, 0), {}};
        for (std::size_t i = 0; i < s.values.size(); ++i) s.wrongFloor.push_back(i % 23 == 0);
        return std::vector<ErrorSeries>{s};
    }();
    const auto format = ChartFormat(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<unsigned char> chart = DrawErrorPlot(series, {"row", "error (m)"}, format);
        bytes = chart.size();
        benchmark::DoNotOptimize(chart.data());
    }
    state.counters["bytes"] = double(bytes);
    state.SetLabel(FormatName(format));
}
BENCHMARK(BM_ErrorPlotOfAMillion)
    ->Arg(int(ChartFormat::Png))
    ->Arg(int(ChartFormat::Svg))
    ->Arg(int(ChartFormat::Pdf))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
