// The charts on any doubles, names, marks, options and formats: each is
// drawn (in every format asked, and onto pixels) or refused with a
// ChartError; nothing crashes, overruns, overflows or hangs, and a drawing
// is a PNG, SVG or PDF of the size asked. Values come as raw 8-byte doubles,
// so infinities, NaNs, subnormals and values near 1e308 are common.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart/chart.h"

namespace {

double AnyDouble(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return in.ConsumeFloatingPoint<double>();  // any bit pattern's kind of value
    return double(in.ConsumeIntegralInRange<int>(-5, 2000)) / 8;    // ordinary errors, with ties
}

std::vector<double> Values(FuzzedDataProvider& in) {
    std::vector<double> values(in.ConsumeIntegralInRange<std::size_t>(0, 3000));
    for (double& v : values) v = AnyDouble(in);
    return values;
}

ChartStyle Style(FuzzedDataProvider& in) {
    ChartStyle style;
    style.width = in.ConsumeIntegralInRange<int>(90, 420);  // a few below the smallest size
    style.height = in.ConsumeIntegralInRange<int>(90, 320);
    style.fontSize = in.ConsumeBool() ? in.ConsumeFloatingPointInRange<double>(3, 40) : AnyDouble(in);
    return style;
}

std::vector<ChartFormat> Formats(FuzzedDataProvider& in) {
    std::vector<ChartFormat> formats(in.ConsumeIntegralInRange<std::size_t>(0, 3));
    for (ChartFormat& f : formats) f = ChartFormat(in.ConsumeIntegralInRange<int>(0, 2));
    return formats;
}

void CheckDrawing(const ChartBytes& bytes, ChartFormat format) {
    const std::string start(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 8));
    const char* expected = format == ChartFormat::Png ? "\x89PNG" : format == ChartFormat::Svg ? "<?xml" : "%PDF-";
    if (start.rfind(expected, 0) != 0) std::abort();
}

void CheckAll(const std::vector<ChartBytes>& drawings, const std::vector<ChartFormat>& formats) {
    if (drawings.size() != formats.size()) std::abort();
    for (std::size_t i = 0; i < formats.size(); ++i) CheckDrawing(drawings[i], formats[i]);
}

void CheckPixels(const ChartPixels& pixels, const ChartStyle& style) {
    if (pixels.width != style.width || pixels.height != style.height ||
        pixels.pixels.size() != std::size_t(style.width) * std::size_t(style.height))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int kind = in.ConsumeIntegralInRange<int>(0, 2);
    const ChartStyle style = Style(in);
    const std::vector<ChartFormat> formats = Formats(in);
    const AxisTitles titles{in.ConsumeRandomLengthString(40), in.ConsumeRandomLengthString(40)};
    const std::size_t runs = in.ConsumeIntegralInRange<std::size_t>(0, 4);
    try {
        if (kind == 0) {
            CdfOptions options;
            options.unit = in.ConsumeRandomLengthString(8);
            options.logX = in.ConsumeBool();
            if (in.ConsumeBool()) options.xMax = AnyDouble(in);
            if (in.ConsumeBool()) options.bandLevel = AnyDouble(in);
            std::vector<CdfCurve> curves(runs);
            for (CdfCurve& curve : curves) {
                curve.name = in.ConsumeRandomLengthString(80);
                curve.markers.resize(in.ConsumeIntegralInRange<std::size_t>(0, 40));
                for (ChartMarker& marker : curve.markers) marker = {in.ConsumeRandomLengthString(20), AnyDouble(in)};
                curve.values = Values(in);
            }
            CheckAll(DrawCdf(curves, titles, formats, style, options), formats);
            CheckPixels(DrawCdfPixels(curves, titles, style, options), style);
        } else if (kind == 1) {
            std::vector<ErrorSeries> series(runs);
            for (ErrorSeries& s : series) {
                s.name = in.ConsumeRandomLengthString(80);
                s.values = Values(in);
                s.wrongFloor.resize(in.ConsumeIntegralInRange<std::size_t>(0, s.values.size() + 2));
                for (std::size_t i = 0; i < s.wrongFloor.size(); ++i) s.wrongFloor[i] = in.ConsumeBool();
            }
            CheckAll(DrawErrorPlot(series, titles, formats, style), formats);
            CheckPixels(DrawErrorPlotPixels(series, titles, style), style);
        } else {
            std::vector<BoxSeries> boxes(runs);
            for (BoxSeries& box : boxes) {
                box.name = in.ConsumeRandomLengthString(80);
                box.lowerQuartile = AnyDouble(in);
                box.median = AnyDouble(in);
                box.upperQuartile = AnyDouble(in);
                box.values = Values(in);
            }
            CheckAll(DrawBoxes(boxes, titles, formats, style), formats);
        }
    } catch (const ChartError&) {
        // refused with a message: a size, font size or option out of range
    }
    return 0;
}
