#include "app/plot/run_charts.h"

#include <cmath>
#include <cstdio>

#include "app/plot/option_values.h"

namespace {

double Shown(const InputFigures& figures, const Scale& scale, double error) {
    return scale.Has() ? *figures.Metres(error) : figures.Pixels(error);
}

std::vector<double> ShownErrors(const InputFigures& figures, const Scale& scale) {
    std::vector<double> values;
    for (double e : figures.Input().errors) values.push_back(Shown(figures, scale, e));
    return values;
}

// Two decimals, or three digits in exponent form for the very large.
std::string ChartNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, std::fabs(value) < 1e7 ? "%.2f" : "%.3g", value);
    return text;
}

std::vector<Figure> MarkedFigures(const PlotOptions& options) {
    if (options.percents.empty()) return {{FigureKind::Median}, {FigureKind::Percentile, 75}};
    std::vector<Figure> figures;
    for (double percent : options.percents) figures.push_back({FigureKind::Percentile, percent});
    return figures;
}

std::vector<ChartMarker> Markers(const InputFigures& figures, const PlotOptions& options, const Scale& scale) {
    std::vector<ChartMarker> markers;
    for (const Figure& figure : MarkedFigures(options)) {
        const FigureValue v = figures.Value(figure);
        if (!v.value) continue;
        const double x = scale.Has() ? *v.metres : *v.value;
        markers.push_back({FigureName(figure) + " " + ChartNumber(x), x});
    }
    return markers;
}

}  // namespace

ChartFormat ChartFormatOf(const std::string& path) {
    if (EndsWith(path, ".svg")) return ChartFormat::Svg;
    if (EndsWith(path, ".pdf")) return ChartFormat::Pdf;
    return ChartFormat::Png;
}

std::string ErrorTitle(const Scale& scale) { return scale.Has() ? "error (m)" : "error (px)"; }

CdfOptions CdfChartOptions(const PlotOptions&, const Scale& scale) {
    CdfOptions cdf;
    cdf.unit = scale.Has() ? "m" : "px";
    return cdf;
}

std::vector<CdfCurve> CdfCurves(const std::vector<InputFigures>& inputs, const PlotOptions& options,
                                const Scale& scale) {
    std::vector<CdfCurve> curves;
    for (const InputFigures& figures : inputs)
        curves.push_back({figures.Input().name, ShownErrors(figures, scale), Markers(figures, options, scale)});
    return curves;
}

std::vector<ErrorSeries> RowErrorSeries(const std::vector<InputFigures>& inputs, const Scale& scale) {
    std::vector<ErrorSeries> series;
    for (const InputFigures& figures : inputs) {
        ErrorSeries s{figures.Input().name, ShownErrors(figures, scale), {}};
        if (const auto& floors = figures.Input().floors)
            for (std::size_t i = 0; i < s.values.size(); ++i)
                s.wrongFloor.push_back((*floors)[i].trueFloor != (*floors)[i].estimatedFloor);
        series.push_back(std::move(s));
    }
    return series;
}
