/*
 * Puts the chart drawing calls behind plain function pointers that report a ChartError or a lack
 * of memory as data. Each wrapper hands its call to Guarded, which returns the drawing or fills
 * `failure` and returns an empty result. Nothing here resets `failure`, so the caller passes in a
 * fresh one and reads its kind afterwards.
 */
#include "chart/module/chart_functions.h"

#include <new>

namespace {

// `draw()`, or what stopped it in `failure`.
template <class Draw>
auto Guarded(ChartFailure& failure, Draw draw) -> decltype(draw()) {
    try {
        return draw();
    } catch (const ChartError& e) {
        failure.kind = ChartFailure::Kind::Chart;
        // Copying the text may itself run out of memory, and the handler below does not cover a
        // throw from inside this one.
        try {
            failure.message = e.what();
        } catch (const std::bad_alloc&) {
            failure.kind = ChartFailure::Kind::OutOfMemory;
        }
    } catch (const std::bad_alloc&) {
        failure.kind = ChartFailure::Kind::OutOfMemory;
    }
    return {};
}

std::vector<ChartBytes> Cdf(const std::vector<CdfCurve>& curves, const AxisTitles& titles,
                            const std::vector<ChartFormat>& formats, const ChartStyle& style, const CdfOptions& options,
                            ChartFailure& failure) {
    return Guarded(failure, [&] { return DrawCdf(curves, titles, formats, style, options); });
}

std::vector<ChartBytes> ErrorPlot(const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                                  const std::vector<ChartFormat>& formats, const ChartStyle& style,
                                  ChartFailure& failure) {
    return Guarded(failure, [&] { return DrawErrorPlot(series, titles, formats, style); });
}

std::vector<ChartBytes> Boxes(const std::vector<BoxSeries>& series, const AxisTitles& titles,
                              const std::vector<ChartFormat>& formats, const ChartStyle& style, ChartFailure& failure) {
    return Guarded(failure, [&] { return DrawBoxes(series, titles, formats, style); });
}

std::vector<unsigned char> ErrorMap(const ErrorMapPicture& picture, ChartFormat format, ChartFailure& failure) {
    return Guarded(failure, [&] { return DrawErrorMap(picture, format); });
}

}  // namespace

// C linkage keeps the name unmangled, so that it can be looked up in the loaded module.
extern "C" __attribute__((visibility("default"))) const ChartFunctions* QuivaleChartFunctions() {
    // Filled by position, so the order must follow the fields of ChartFunctions. Being static, the
    // table outlives the call.
    static const ChartFunctions kFunctions = {ChartStyleOfSize, Cdf, ErrorPlot, Boxes, ErrorMap};
    return &kFunctions;
}
