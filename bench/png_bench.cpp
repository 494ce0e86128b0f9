// PNG encoding of the pictures quivale-plot writes, by ISA-L (what it uses),
// libdeflate and zlib (what it used before): the plot of the largest state over the
// built-in plan (16 colours: 4-bit palette) and an RGB image of smooth
// shades, as the charts make. Prints each file's size beside its time.
#include <benchmark/benchmark.h>

#include "bench_states.h"
#include "image/png_encode.h"
#include "render/headless_render.h"
#include "render/plot_images.h"

namespace {

PixelImage LargestPlot() {
    PlotImages images;
    images.LoadBuiltIn();
    PlotData state;
    FillLargestState(state);
    return RenderPlot(state, images, images.MapWidth(), images.MapHeight());
}

PixelImage Shades() {
    PixelImage image;
    image.width = 800;
    image.height = 500;
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[std::size_t(y) * 800 + std::size_t(x)] =
                raster::Pixel(((x * 255 / 799) << 16) | ((y * 255 / 499) << 8) | ((x + y) % 256));
    return image;
}

void Encode(benchmark::State& state, const PixelImage& image, PngCompressor compressor) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<unsigned char> png = EncodePng(image, compressor);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(bytes);
}

void BM_PlotIsal(benchmark::State& state) { Encode(state, LargestPlot(), PngCompressor::Isal); }
void BM_PlotLibdeflate(benchmark::State& state) { Encode(state, LargestPlot(), PngCompressor::Libdeflate); }
void BM_PlotZlib(benchmark::State& state) { Encode(state, LargestPlot(), PngCompressor::Zlib); }
void BM_ShadesIsal(benchmark::State& state) { Encode(state, Shades(), PngCompressor::Isal); }
void BM_ShadesLibdeflate(benchmark::State& state) { Encode(state, Shades(), PngCompressor::Libdeflate); }
void BM_ShadesZlib(benchmark::State& state) { Encode(state, Shades(), PngCompressor::Zlib); }

BENCHMARK(BM_PlotIsal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotLibdeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadesIsal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadesLibdeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadesZlib)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
