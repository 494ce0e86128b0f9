#include "frame/side_content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "data/error_figures.h"
#include "data/figure_selection.h"
#include "data/figure_text.h"
#include "data/number_text.h"
#include "frame/zone_table.h"
#include "render/wall_hits.h"

namespace {

using K = FigureKind;

constexpr PercentileMethod kMethod = PercentileMethod::Linear;
// Those of --stats --stats-all with p75 and p90, and both scores.
const FigureSelection kFigures{true, {75, 90}, true, {K::ScoreIpin, K::ScoreMeanPenalised}};
const char* const kUnnamed = "results";

// The floors when there is a pair for every row; else null.
const std::vector<FloorPair>* FloorsOf(const SideSources& sources, std::size_t rows) {
    return sources.floors && sources.floors->size() >= rows ? &*sources.floors : nullptr;
}

std::vector<double> ErrorsOf(const std::vector<ResultRow>& rows) {
    std::vector<double> errors;
    errors.reserve(rows.size());
    for (const ResultRow& row : rows) errors.push_back(row.distance);
    return errors;
}

std::string NameOf(const SideSources& sources) { return sources.name.empty() ? kUnnamed : sources.name; }

std::string PointText(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

// Why floors given are not in the figures; empty when they are, or none were given.
std::string FloorsNote(const std::vector<ResultRow>& rows, const SideSources& sources) {
    if (!sources.floors) return sources.floorsDropped.empty() ? "" : sources.floorsDropped + "\n";
    if (!FloorsOf(sources, rows.size()))
        return "floors: " + std::to_string(sources.floors->size()) + " for " + std::to_string(rows.size()) +
               " rows, not used\n";
    if (!sources.scale.Has() && !rows.empty()) return "no scale: no penalised figures\n";
    return "";
}

}  // namespace

std::string FiguresHeading(const std::vector<ResultRow>& rows, const SideSources& sources) {
    std::string heading = NameOf(sources) + ": " + std::to_string(rows.size()) + (rows.size() == 1 ? " row" : " rows");
    const Scale& scale = sources.scale;
    heading += scale.Has() ? ", " + NumberText("%g", scale.PixelsPerMetre()) + " px per metre" : ", no scale";
    if (FloorsOf(sources, rows.size())) heading += ", floors";
    if (!sources.floors && !sources.floorsDropped.empty()) heading += ", no floors";
    return heading;
}

namespace {

ErrorVectors VectorsOf(const std::vector<ResultRow>& rows) {
    ErrorVectors vectors;
    for (const ResultRow& row : rows) {
        vectors.dx.push_back(double(row.x2) - double(row.x1));
        vectors.dy.push_back(double(row.y2) - double(row.y1));
    }
    return vectors;
}

std::optional<double> PenaltyOf(const SideSources& sources) {
    return FloorPenalty(std::nullopt, std::nullopt, sources.scale, ErrorUnit::Pixels);
}

std::vector<Figure> ShownFigures(const std::vector<ResultRow>& rows, const SideSources& sources) {
    const std::vector<FloorPair>* floors = FloorsOf(sources, rows.size());
    FigureSelection selection = kFigures;
    selection.walls = sources.walls != nullptr;
    return SelectedFigures(selection, floors && !rows.empty(), floors && PenaltyOf(sources));
}

}  // namespace

ErrorFigures FiguresOf(const std::vector<ResultRow>& rows, const SideSources& sources,
                       const IntervalRequest* intervals) {
    const std::optional<WallHits> walls = sources.walls ? std::optional<WallHits>(HitWalls(*sources.walls, rows)) : std::nullopt;
    const ErrorVectors vectors = VectorsOf(rows);
    return ErrorFigures(ErrorsOf(rows), ErrorUnit::Pixels, sources.scale, kMethod, FloorsOf(sources, rows.size()),
                        PenaltyOf(sources), intervals, &vectors, RowShares{walls ? &*walls : nullptr, nullptr});
}

std::optional<IntervalRequest> IntervalsOf(const std::vector<ResultRow>& rows, const SideSources& sources) {
    if (!sources.intervals || rows.empty()) return std::nullopt;
    return IntervalRequest{ShownFigures(rows, sources), *sources.intervals};
}

std::string FiguresText(const std::vector<ResultRow>& rows, const SideSources& sources, const ErrorFigures* computed) {
    const std::optional<ErrorFigures> plain = computed ? std::nullopt : std::optional<ErrorFigures>(FiguresOf(rows, sources));
    std::string text = FigureLines(ShownFigures(rows, sources), computed ? *computed : *plain) + FloorsNote(rows, sources);
    if (!computed && IntervalsOf(rows, sources))
        text += "intervals (" + NumberText("%g", sources.intervals->level.Value()) + " %): being worked out\n";
    return text;
}

AxisTitles ErrorCdfTitles(const SideSources& sources) {
    return {sources.scale.Has() ? "error (m)" : "error (px)", "fraction of rows"};
}

CdfOptions ErrorCdfOptions(const SideSources& sources) {
    CdfOptions options;
    options.unit = sources.scale.Has() ? "m" : "px";
    return options;
}

CdfCurve ErrorCdfCurve(const std::vector<ResultRow>& rows, const SideSources& sources) {
    const Scale& scale = sources.scale;
    CdfCurve curve{NameOf(sources), ErrorsOf(rows), {}};
    if (scale.Has())
        for (double& value : curve.values) value = scale.Metres(value);
    if (curve.values.empty()) return curve;
    const ErrorSample sample(curve.values);
    const double median = sample.Percentile(Percent(50), kMethod), p75 = sample.Percentile(Percent(75), kMethod);
    curve.markers = {{"median " + ShortNumber(median), median}, {"p75 " + ShortNumber(p75), p75}};
    return curve;
}

FiguresContent BuildFigures(const PlotData& state, const SideSources& sources, const ChartStyle& style,
                            const ErrorFigures* computed) {
    const std::vector<ResultRow> rows = ShownRows(state);
    FiguresContent content{FiguresHeading(rows, sources),
                           FiguresText(rows, sources, computed) + ZoneTableText(rows, sources.zones, sources.scale), {}};
    try {
        ChartPixels chart =
            DrawCdfPixels({ErrorCdfCurve(rows, sources)}, ErrorCdfTitles(sources), style, ErrorCdfOptions(sources));
        content.chart = PixelImage{chart.width, chart.height, std::move(chart.pixels)};
    } catch (const ChartError& error) {
        content.text += std::string("chart not drawn: ") + error.what() + "\n";
    }
    return content;
}

RowTable WorstRows(const PlotData& state, const SideSources& sources) {
    return WorstRowsOf(ShownRows(state), sources);
}

RowTable WorstRowsOf(const std::vector<ResultRow>& rows, const SideSources& sources) {
    const Scale& scale = sources.scale;
    const std::vector<FloorPair>* floors = FloorsOf(sources, rows.size());
    RowTable table;
    table.columns = {{"row", true}, {"error (px)", true}};
    if (scale.Has()) table.columns.push_back({"error (m)", true});
    if (floors) table.columns.insert(table.columns.end(), {{"true floor", true}, {"estimated floor", true}});
    table.columns.insert(table.columns.end(), {{"first point", false}, {"second point", false}});

    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].distance > rows[b].distance; });
    for (std::size_t i : order) {
        const ResultRow& r = rows[i];
        ListRow row{int(i), {std::to_string(i + 1), NumberText("%.3f", r.distance)}};
        if (scale.Has()) row.cells.push_back(NumberText("%.3f", scale.Metres(r.distance)));
        if (floors)
            row.cells.insert(row.cells.end(),
                             {std::to_string((*floors)[i].trueFloor), std::to_string((*floors)[i].estimatedFloor)});
        row.cells.insert(row.cells.end(), {PointText(r.x1, r.y1), PointText(r.x2, r.y2)});
        table.rows.push_back(std::move(row));
    }
    return table;
}
