// Repaints of the largest state and of the hardest legal ones on our surface,
// against the floor (one plain copy of the map) and against QPainter doing
// the same drawing; and the views of a 25-million-pixel plan in the same
// 521 x 696 client area: zoomed in 8 times, reduced to 1/4, and one scroll
// step at 1:1. Each of those should take at most 1.5 times BM_WholeRepaint.
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

#include "bench_states.h"
#include "platform/device_context.h"
#include "qpainter_repaint.h"
#include "render/error_colours.h"
#include "render/error_map_layer.h"
#include "render/headless_render.h"
#include "render/view_painter.h"

namespace {

struct Fixture {
    PlotImages images;
    PlotData largest;
    PlotData extreme;
    PlotData worstLegal;
    PlotData farOff;
    CBitmap client;
    CDC dc;
    Fixture() {
        if (!images.LoadBuiltIn()) std::abort();
        FillLargestState(largest);
        FillExtremeState(extreme);
        FillWorstLegalState(worstLegal);
        FillMovedLargestState(farOff, 1000000);
        auto* pixels = new GdiBitmap;
        pixels->width = kPlotWidth;
        pixels->height = kPlotHeight;
        pixels->pixels.assign(std::size_t(kPlotWidth) * kPlotHeight, raster::MakePixel(255, 255, 255));
        client.Attach(pixels);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&client);
    }
    // A paint of the whole plot, or only of `area` as the window paints an
    // invalidated part.
    void Repaint(const PlotData& state, raster::ClipRect area = {0, 0, kPlotWidth, kPlotHeight}) {
        dc.m_hDC->target.clip = area;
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

// A whole repaint with the error map on (F7), as the window paints it: the
// layer and the colours checked for changes (there are none), the plot
// drawn over the plan with its cells, the legend. Goal: at most 1.5 times
// BM_WholeRepaint.
void BM_WholeRepaintWithErrorMap(benchmark::State& run) {
    Fixture& f = Shared();
    ErrorMapLayer layer;
    RowColours colours;
    const ErrorMapLayer::Sources sources{f.largest, f.images, Scale(), std::nullopt, nullptr};
    for (auto _ : run) {
        colours.Update(f.largest, Scale(), std::nullopt);
        if (!layer.Update(sources)) std::abort();
        f.dc.m_hDC->target.clip = {0, 0, kPlotWidth, kPlotHeight};
        f.dc.SetArcDirection(AD_COUNTERCLOCKWISE);
        PaintPlot(f.dc, f.largest, layer.Images().m_dcMap, layer.Images().m_dcMark);
        PaintLegend(f.dc, colours, kPlotWidth);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeRepaintWithErrorMap);

// Making the error map layer of the largest state anew, as after a load.
void BM_ErrorMapLayerMade(benchmark::State& run) {
    Fixture& f = Shared();
    for (auto _ : run) {
        ErrorMapLayer layer;
        if (!layer.Update({f.largest, f.images, Scale(), std::nullopt, nullptr})) std::abort();
        benchmark::DoNotOptimize(layer.Cells().cells.size());
    }
}
BENCHMARK(BM_ErrorMapLayerMade);

void BM_PlainCopyOfTheMap(benchmark::State& run) {
    Fixture& f = Shared();
    f.dc.m_hDC->target.clip = {0, 0, kPlotWidth, kPlotHeight};
    for (auto _ : run) {
        f.dc.BitBlt(0, 0, kPlotWidth, kPlotHeight, &f.images.m_dcMap, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopyOfTheMap);

void BM_QPainterRepaint(benchmark::State& run) {
    Fixture& f = Shared();
    // Images of their own in 32-bit pixels (reading the shared map's pixels
    // would change how the other benchmarks copy it).
    PlotImages own;
    if (!own.LoadBuiltIn()) std::abort();
    GdiBitmap& mapBits = *own.m_bmpMap.GetBitmap();
    GdiBitmap& markBits = *own.m_bmpMark.GetBitmap();
    const QImage map(reinterpret_cast<const uchar*>(mapBits.Bits()), mapBits.width, mapBits.height,
                     QImage::Format_RGB32);
    const QImage mark(reinterpret_cast<const uchar*>(markBits.Bits()), markBits.width, markBits.height,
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

// A 5000 x 5000 plan: white, with a grid of grey walls every 100 pixels.
PixelImage LargePlan() {
    PixelImage plan;
    plan.width = plan.height = 5000;
    plan.pixels.assign(std::size_t(plan.width) * std::size_t(plan.height), raster::MakePixel(255, 255, 255));
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x)
            if (x % 100 < 2 || y % 100 < 2) plan.pixels[std::size_t(y) * 5000 + std::size_t(x)] = raster::MakePixel(96, 96, 96);
    return plan;
}

struct LargePlanFixture {
    PlotImages images;
    PlanCanvas canvas;
    PlotView view;
    LargePlanFixture() {
        if (!images.LoadBuiltIn() || !images.UseMap(LargePlan())) std::abort();
        view.SetPlanSize(images.MapWidth(), images.MapHeight());
        view.SetClientSize(kPlotWidth, kPlotHeight);
    }
    void Repaint(Fixture& f) {
        f.dc.SelectClipRgn(nullptr);
        f.dc.FillSolidRect(0, 0, kPlotWidth, kPlotHeight, RGB(255, 255, 255));  // the window's background
        PaintViewed(f.dc, view, f.largest, images, canvas);
    }
};

LargePlanFixture& LargeShared() {
    static LargePlanFixture fixture;
    return fixture;
}

// The view at `zoom` (in steps from 1:1, negative: out), centred on the
// middle of the largest state's rows.
void SetZoom(PlotView& view, int steps) {
    view.Reset();
    for (int i = 0; i < std::abs(steps); ++i) view.StepZoom(steps > 0, CPoint(0, 0));
    view.CentreOn(260, 348);
}

void BM_LargePlanZoomedIn8(benchmark::State& run) {
    Fixture& f = Shared();
    LargePlanFixture& large = LargeShared();
    SetZoom(large.view, 7);
    if (large.view.ZoomIn() != 8) std::abort();
    for (auto _ : run) {
        large.Repaint(f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LargePlanZoomedIn8);

void BM_LargePlanReducedToQuarter(benchmark::State& run) {
    Fixture& f = Shared();
    LargePlanFixture& large = LargeShared();
    SetZoom(large.view, -2);
    if (large.view.ZoomOut() != 4) std::abort();
    for (auto _ : run) {
        large.Repaint(f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LargePlanReducedToQuarter);

// One notch of the wheel at 1:1, down and up in turn: the view moves 48
// pixels and the whole client area is painted anew.
void BM_LargePlanScrollStep(benchmark::State& run) {
    Fixture& f = Shared();
    LargePlanFixture& large = LargeShared();
    SetZoom(large.view, 0);
    int direction = 48;
    for (auto _ : run) {
        large.view.ScrollBy(0, direction);
        direction = -direction;
        large.Repaint(f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LargePlanScrollStep);

// The window's paint after a right-click adds a sample: only the 6 x 6
// square around it is invalid (here around the largest state's last sample).
void BM_SampleAddRepaint(benchmark::State& run) {
    Fixture& f = Shared();
    const int last = f.largest.m_nSamples - 1;
    const int x = f.largest.m_nSampleX[last], y = f.largest.m_nSampleY[last];
    for (auto _ : run) {
        f.Repaint(f.largest, {x - 3, y - 3, x + 3, y + 3});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SampleAddRepaint);

void BM_WorstLegalFile(benchmark::State& run) {
    Fixture& f = Shared();
    for (auto _ : run) {
        f.Repaint(f.worstLegal);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorstLegalFile);

void BM_FarOffPlot(benchmark::State& run) {
    Fixture& f = Shared();
    for (auto _ : run) {
        f.Repaint(f.farOff);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FarOffPlot);

}  // namespace

int main(int argc, char** argv) {
    StartQPainterApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
