// One whole repaint of the largest state on our surface, against the floor
// (one plain copy of the map) and against QPainter doing the same drawing.
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstring>

#include "bench_states.h"
#include "qpainter_repaint.h"
#include "render/headless_render.h"

namespace {

struct Fixture {
    CPlotImages images;
    CViewerState largest;
    CViewerState extreme;
    CBitmap client;
    CDC dc;
    Fixture() {
        if (!images.LoadBuiltIn()) std::abort();
        FillLargestState(largest);
        FillExtremeState(extreme);
        auto* pixels = new GdiBitmap;
        pixels->width = kPlotWidth;
        pixels->height = kPlotHeight;
        pixels->pixels.assign(std::size_t(kPlotWidth) * kPlotHeight, raster::MakePixel(255, 255, 255));
        client.Attach(pixels);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&client);
    }
    void Repaint(const CViewerState& state) {
        dc.SetArcDirection(AD_COUNTERCLOCKWISE);  // as on every fresh paint surface
        PaintPlot(dc, state, images.m_dcMap, images.m_dcMark);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_WholeRepaint(benchmark::State& run) {
    Fixture& f = Shared();
    for (auto _ : run) {
        f.Repaint(f.largest);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeRepaint);

void BM_PlainCopyOfTheMap(benchmark::State& run) {
    Fixture& f = Shared();
    for (auto _ : run) {
        f.dc.BitBlt(0, 0, kPlotWidth, kPlotHeight, &f.images.m_dcMap, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopyOfTheMap);

void BM_QPainterRepaint(benchmark::State& run) {
    Fixture& f = Shared();
    const GdiBitmap& mapBits = *f.images.m_bmpMap.GetBitmap();
    const GdiBitmap& markBits = *f.images.m_bmpMark.GetBitmap();
    const QImage map(reinterpret_cast<const uchar*>(mapBits.pixels.data()), mapBits.width, mapBits.height,
                     QImage::Format_RGB32);
    const QImage mark(reinterpret_cast<const uchar*>(markBits.pixels.data()), markBits.width, markBits.height,
                      QImage::Format_RGB32);
    QImage target(kPlotWidth, kPlotHeight, QImage::Format_RGB32);
    for (auto _ : run) {
        QPainterRepaint(target, map, mark, f.largest);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_QPainterRepaint);

void BM_WholeRepaintNearTheLimits(benchmark::State& run) {
    Fixture& f = Shared();
    for (auto _ : run) {
        f.Repaint(f.extreme);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeRepaintNearTheLimits);

}  // namespace

int main(int argc, char** argv) {
    StartQPainterApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
