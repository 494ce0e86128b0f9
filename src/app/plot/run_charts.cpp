/*
 * Turns the figures of each input into the curves, series, boxes and titles that the chart code
 * draws. The unit is decided anew in each function from scale.Has(), so values, markers and titles
 * agree only while they all follow that same test. Curves and boxes start from the sorted errors
 * the figures keep, while the row series start from the input's own errors in row order.
 */
#include "app/plot/run_charts.h"

#include "app/plot/option_values.h"
#include "app/plot/input_kinds.h"
#include "app/plot/plot_error.h"
#include "data/number_text.h"

namespace {

// An input's errors in the unit the charts show: metres with a scale, else
// pixels (the rule of ErrorFigures::Metres and ::Pixels, for millions of rows
// at a time). Either way the order of the errors stays.
std::vector<double> ShownErrors(const InputFigures& figures, const Scale& scale, const std::vector<double>& errors) {
    // When the input's own unit is already the one shown, neither branch below runs and the values
    // are a plain copy.
    const bool inMetres = figures.Input().kind->unit == ErrorUnit::Metres;
    std::vector<double> values(errors);
    if (scale.Has() && !inMetres)
        for (double& v : values) v = scale.Metres(v);
    else if (!scale.Has() && inMetres)
        for (double& v : values) v = scale.Pixels(v);
    return values;
}

// Reads the input's own errors, which RunPlotInto empties unless it was told to keep them. A chart
// that comes this way must count as needing the row errors.
std::vector<double> ShownErrors(const InputFigures& figures, const Scale& scale) {
    return ShownErrors(figures, scale, figures.Input().errors);
}

std::vector<Figure> MarkedFigures(const PlotOptions& options, bool penalised) {
    std::vector<Figure> figures;
    // The defaults stand only when no percentile was asked: asking for 90 gives one marker at p90,
    // without the median or p75.
    if (options.percents.empty()) figures = {{FigureKind::Median}, {FigureKind::Percentile, 75}};
    for (double percent : options.percents) figures.push_back({FigureKind::Percentile, percent});
    for (Figure& figure : figures) figure.penalised = penalised;
    return figures;
}

// Marks named as the figures are, without the penalised prefix: the axis
// says which error they are of.
std::vector<ChartMarker> Markers(const InputFigures& figures, const PlotOptions& options, const Scale& scale,
                                 bool penalised) {
    std::vector<ChartMarker> markers;
    for (Figure figure : MarkedFigures(options, penalised)) {
        const FigureValue v = figures.Value(figure);
        // A figure with no value in the shown unit gets no marker, since it has no place on the
        // axis.
        if (!v.value || (scale.Has() && !v.metres)) continue;
        const double x = scale.Has() ? *v.metres : *v.value;
        // The figure is the loop's own copy and its value is already taken, so clearing the flag
        // changes only the name in the label.
        figure.penalised = false;
        markers.push_back({FigureName(figure) + " " + ShortNumber(x), x});
    }
    return markers;
}

// The penalised errors of each input, or why there are none.
void CheckPenalised(const std::vector<InputFigures>& inputs) {
    // Floors are asked about first because an input without them is given no penalty either. That
    // way the second message is left for inputs that have floors but lack a penalty in their unit.
    for (const InputFigures& figures : inputs) {
        if (!figures.HasFloors())
            throw UsageError("--cdf-of penalised needs floors for every input, and '" + figures.Input().name +
                             "' has none");
        if (!figures.HasPenalised())
            throw UsageError("--cdf-of penalised needs the floor penalty in pixels: give --pixels-per-metre N, "
                             "--frame FILE or --floor-penalty-px PIXELS");
    }
}

}  // namespace

ChartFormat ChartFormatOf(const std::string& path) {
    if (EndsWith(path, ".svg")) return ChartFormat::Svg;
    if (EndsWith(path, ".pdf")) return ChartFormat::Pdf;
    // Any other ending lands here, as does "-", which has none.
    return ChartFormat::Png;
}

std::string ErrorTitle(const Scale& scale) { return scale.Has() ? "error (m)" : "error (px)"; }

AxisTitles CdfTitles(const ChartChoices& choices, const Scale& scale) {
    return {(choices.cdfOf == CdfOf::Penalised ? "penalised " : "") + ErrorTitle(scale), "fraction of rows"};
}

CdfOptions CdfChartOptions(const ChartChoices& choices, const Scale& scale) {
    CdfOptions cdf;
    cdf.unit = scale.Has() ? "m" : "px";
    cdf.xMax = choices.xMax;
    cdf.logX = choices.logX;
    cdf.bandLevel = choices.bandLevel;
    return cdf;
}

std::vector<CdfCurve> CdfCurves(const std::vector<InputFigures>& inputs, const PlotOptions& options,
                                const Scale& scale) {
    const bool penalised = options.charts.cdfOf == CdfOf::Penalised;
    // Must come before the loop below, which asks every input for its penalised errors.
    if (penalised) CheckPenalised(inputs);
    // The errors sorted once by the figures, which then take their
    // percentiles from them; the chart takes sorted values as they are.
    std::vector<CdfCurve> curves;
    for (const InputFigures& figures : inputs)
        curves.push_back({figures.Input().label,
                          ShownErrors(figures, scale, penalised ? figures.SortedPenalisedErrors() : figures.SortedErrors()),
                          Markers(figures, options, scale, penalised)});
    return curves;
}

std::vector<ErrorSeries> RowErrorSeries(const std::vector<InputFigures>& inputs, const Scale& scale) {
    std::vector<ErrorSeries> series;
    for (const InputFigures& figures : inputs) {
        ErrorSeries s{figures.Input().label, ShownErrors(figures, scale), {}};
        // Without floors wrongFloor stays empty. With them it gets one entry per error, because
        // floors and errors share the row index.
        if (const auto& floors = figures.Input().floors)
            for (std::size_t i = 0; i < s.values.size(); ++i)
                s.wrongFloor.push_back((*floors)[i].trueFloor != (*floors)[i].estimatedFloor);
        series.push_back(std::move(s));
    }
    return series;
}

std::vector<BoxSeries> BoxSeriesOf(const std::vector<InputFigures>& inputs, const Scale& scale) {
    std::vector<BoxSeries> boxes;
    for (const InputFigures& figures : inputs) {
        // A figure without a value is drawn at 0, so that the box still gets its three quartile
        // numbers.
        const auto shown = [&](const Figure& figure) {
            const FigureValue v = figures.Value(figure);
            return !v.value ? 0.0 : scale.Has() ? *v.metres : *v.value;
        };
        boxes.push_back({figures.Input().label, ShownErrors(figures, scale, figures.SortedErrors()),
                         shown({FigureKind::Percentile, 25}),
                         shown({FigureKind::Median}), shown({FigureKind::Percentile, 75})});
    }
    return boxes;
}
