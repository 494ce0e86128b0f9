/*
 * Builds what the side windows show from the rows of the plot: the heading, text and error chart
 * of the figures, and the table of the worst rows. Small helpers first settle which errors count,
 * in which unit, and whether the floors and walls apply; the figures, the interval request and the
 * finite check all go through them and so agree. BuildFigures puts the figures window's content
 * together, computing the figures itself unless it is handed finished ones. The worst rows take a
 * path of their own, over the shown rows in pixels.
 */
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
    // Surplus pairs are accepted, too few are not. With no rows even an empty list passes, which
    // is why ShownFigures also tests the row count. The pointer leads into sources and lives no
    // longer than they do.
    return sources.floors && sources.floors->size() >= rows ? &*sources.floors : nullptr;
}

std::vector<double> ErrorsOf(const std::vector<ResultRow>& rows) {
    std::vector<double> errors;
    errors.reserve(rows.size());
    for (const ResultRow& row : rows) errors.push_back(row.distance);
    return errors;
}

std::string NameOf(const SideSources& sources) { return sources.name.empty() ? kUnnamed : sources.name; }

std::string RowsText(std::size_t rows) { return std::to_string(rows) + (rows == 1 ? " row" : " rows"); }

std::string PointText(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

// The rows the figures are over: a points file's all, else those shown.
std::size_t FigureRows(const std::vector<ResultRow>& rows, const SideSources& sources) {
    return sources.pointErrors ? sources.pointErrors->size() : rows.size();
}

// The errors the figures are over, in the unit UnitOf says.
std::vector<double> FigureErrors(const std::vector<ResultRow>& rows, const SideSources& sources) {
    return sources.pointErrors ? *sources.pointErrors : ErrorsOf(rows);
}

// The errors of a points file are already in metres, the distances of the rows are in pixels. This
// has to stay in step with FigureErrors.
ErrorUnit UnitOf(const SideSources& sources) { return sources.pointErrors ? ErrorUnit::Metres : ErrorUnit::Pixels; }

// Why floors given are not in the figures; empty when they are, or none were given.
std::string FloorsNote(std::size_t rows, const SideSources& sources) {
    // At most one note is given, the first that applies: floors dropped earlier, then too few
    // pairs (5 pairs for 7 rows give "floors: 5 for 7 rows, not used"), then no scale to turn the
    // penalty into pixels.
    if (!sources.floors) return sources.floorsDropped.empty() ? "" : sources.floorsDropped + "\n";
    if (!FloorsOf(sources, rows))
        return "floors: " + std::to_string(sources.floors->size()) + " for " + std::to_string(rows) +
               " rows, not used\n";
    if (!sources.scale.Has() && rows > 0) return "no scale: no penalised figures\n";
    return "";
}

}  // namespace

// One row with neither name nor scale gives "results: 1 row, no scale". The count is that of the
// rows the figures are over, which for a points file can be more than the rows shown.
std::string FiguresHeading(const std::vector<ResultRow>& shown, const SideSources& sources) {
    const std::size_t rows = FigureRows(shown, sources);
    std::string heading = NameOf(sources) + ": " + RowsText(rows);
    if (sources.pointErrors) heading += " in metres";
    const Scale& scale = sources.scale;
    heading += scale.Has() ? ", " + NumberText("%g", scale.PixelsPerMetre()) + " px per metre" : ", no scale";
    if (FloorsOf(sources, rows)) heading += ", floors";
    if (!sources.floors && !sources.floorsDropped.empty()) heading += ", no floors";
    if (sources.looksLikePoints) heading += "; it looks like a points file: give it with --points";
    return heading;
}

namespace {

ErrorVectors VectorsOf(const std::vector<ResultRow>& rows) {
    ErrorVectors vectors;
    for (const ResultRow& row : rows) {
        // Second point minus first. Each coordinate becomes a double before the subtraction, as
        // the difference of two ints far apart would overflow.
        vectors.dx.push_back(double(row.x2) - double(row.x1));
        vectors.dy.push_back(double(row.y2) - double(row.y1));
    }
    return vectors;
}

// The penalty per floor apart of the figures, in their unit: the default
// metres with a scale, none without one.
std::optional<double> PenaltyOf(const SideSources& sources) {
    return FloorPenalty(std::nullopt, std::nullopt, sources.scale, UnitOf(sources));
}

// The walls are hit by the rows shown: their shares are figures when those are all the rows.
bool WallsCount(const std::vector<ResultRow>& rows, const SideSources& sources) {
    // A points file with 2000 errors of which 1023 rows are shown gives false: shares from part of
    // the rows would stand beside figures over all of them.
    return sources.walls != nullptr && FigureRows(rows, sources) == rows.size();
}

// Both the text and the interval request take their list from here, so intervals are worked out
// for the same figures that are printed. Floor figures need at least one row, and the penalised
// ones a penalty.
std::vector<Figure> ShownFigures(const std::vector<ResultRow>& rows, const SideSources& sources) {
    const std::size_t n = FigureRows(rows, sources);
    const std::vector<FloorPair>* floors = FloorsOf(sources, n);
    FigureSelection selection = kFigures;
    selection.walls = WallsCount(rows, sources);
    return SelectedFigures(selection, floors && n > 0, floors && PenaltyOf(sources));
}

}  // namespace

// Takes all it needs from its arguments and none of the window's state, which is what lets
// IntervalJob call it from its own thread.
ErrorFigures FiguresOf(const std::vector<ResultRow>& rows, const SideSources& sources,
                       const IntervalRequest* intervals) {
    const std::optional<WallHits> walls =
        WallsCount(rows, sources) ? std::optional<WallHits>(HitWalls(*sources.walls, rows)) : std::nullopt;
    // The error vectors are those of the pixel rows; a points file's come from its metres alone.
    const ErrorVectors vectors = sources.pointErrors ? ErrorVectors() : VectorsOf(rows);
    return ErrorFigures(FigureErrors(rows, sources), UnitOf(sources), sources.scale, kMethod,
                        FloorsOf(sources, FigureRows(rows, sources)), PenaltyOf(sources), intervals,
                        sources.pointErrors ? sources.pointVectors : &vectors, RowShares{walls ? &*walls : nullptr, nullptr},
                        sources.pointVectorSums);
}

// Returns nothing when every error is finite. The penalised errors are checked as well as the
// plain ones, since a finite error can overflow once the penalty is added.
std::optional<std::string> NonFiniteRowLine(const std::vector<ResultRow>& rows, const SideSources& sources) {
    const std::vector<double> errors = FigureErrors(rows, sources);
    const std::vector<FloorPair>* floors = FloorsOf(sources, errors.size());
    const std::optional<double> penalty = PenaltyOf(sources);
    // Stays empty without floors or without a penalty, and then only the plain errors are checked.
    const std::vector<double> penalised =
        floors && penalty ? PenalisedErrors(errors, *floors, *penalty) : std::vector<double>();
    const std::optional<NonFiniteError> bad = FirstNonFiniteError(errors, penalised, UnitOf(sources), sources.scale);
    if (!bad) return std::nullopt;
    return NonFiniteErrorLine(*bad, sources.pointErrors ? "points file" : "results file", sources.name);
}

// No request comes back when none was asked for or there are no rows; IntervalJob::Start then
// starts no thread.
std::optional<IntervalRequest> IntervalsOf(const std::vector<ResultRow>& rows, const SideSources& sources) {
    if (!sources.intervals || FigureRows(rows, sources) == 0) return std::nullopt;
    return IntervalRequest{ShownFigures(rows, sources), *sources.intervals};
}

// Finished figures are printed as given. Without them the figures are computed here with no
// intervals, and a last line says that those are still to come.
std::string FiguresText(const std::vector<ResultRow>& rows, const SideSources& sources, const ErrorFigures* computed) {
    const std::optional<ErrorFigures> plain = computed ? std::nullopt : std::optional<ErrorFigures>(FiguresOf(rows, sources));
    std::string text = FigureLines(ShownFigures(rows, sources), computed ? *computed : *plain) +
                       FloorsNote(FigureRows(rows, sources), sources);
    // IntervalsOf gives a request only when sources.intervals is set, so reading the level below
    // needs no test of its own.
    if (!computed && IntervalsOf(rows, sources))
        text += "intervals (" + NumberText("%g", sources.intervals->level.Value()) + " %): being worked out\n";
    return text;
}

// The unit hangs on the same test as in ErrorCdfOptions; change both together, or the axis title
// and the curve's unit will differ.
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
    CdfCurve curve{NameOf(sources), FigureErrors(rows, sources), {}};
    // Only pixel errors are converted: at 20 pixels per metre, 50 becomes 2.5. Those of a points
    // file are in metres already and would be scaled twice.
    if (scale.Has() && !sources.pointErrors)
        for (double& value : curve.values) value = scale.Metres(value);
    // Without values there is no median or p75 to mark, so the curve goes back without markers.
    if (curve.values.empty()) return curve;
    const ErrorSample sample(curve.values);
    const double median = sample.Percentile(Percent(50), kMethod), p75 = sample.Percentile(Percent(75), kMethod);
    curve.markers = {{"median " + ShortNumber(median), median}, {"p75 " + ShortNumber(p75), p75}};
    return curve;
}

// The rows are taken from the state once, so heading, text, zone table and chart all speak of the
// same ones.
FiguresContent BuildFigures(const PlotData& state, const SideSources& sources, const ChartStyle& style,
                            const ErrorFigures* computed) {
    const std::vector<ResultRow> rows = ShownRows(state);
    FiguresContent content{FiguresHeading(rows, sources),
                           FiguresText(rows, sources, computed) + ZoneTableText(rows, sources.zones, sources.scale), {}};
    // A chart that cannot be drawn costs only the picture: the text is complete by then and gains
    // a line with the reason.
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

std::string RowErrorText(double distance) { return NumberText("%.3f", distance); }

namespace {

// A penalty is only there with floors, so penalised implies floors. The note on the missing scale
// covers floors that could not be counted in the ranking.
std::string WorstRowsHeading(std::size_t rows, const SideSources& sources, bool floors, bool penalised,
                             std::size_t wrong) {
    std::string heading = NameOf(sources) + ": " + RowsText(rows) + ", worst first by ";
    heading += penalised ? "the penalised error (the error + " + NumberText("%g", kDefaultFloorPenaltyMetres) +
                               " m per floor apart)"
                         : "the error";
    if (floors && !penalised) heading += " (no scale: no floor penalty)";
    if (floors) heading += "\nfloors: true, estimated; " + std::to_string(wrong) + " on a wrong floor, in red";
    return heading;
}

}  // namespace

// Ranks the shown rows by their distance in pixels, plus the floor penalty when there are floors
// and a scale. The errors of a points file are not used here, so the floors need only cover the
// rows shown.
RowTable WorstRowsOf(const std::vector<ResultRow>& rows, const SideSources& sources) {
    const Scale& scale = sources.scale;
    const std::vector<FloorPair>* floors = FloorsOf(sources, rows.size());
    // The figures' penalty, in the rows' pixels.
    const std::optional<double> penalty =
        floors ? FloorPenalty(std::nullopt, std::nullopt, scale, ErrorUnit::Pixels) : std::nullopt;
    const std::vector<double> errors = ErrorsOf(rows);
    const std::vector<double> ranked = penalty ? PenalisedErrors(errors, *floors, *penalty) : errors;
    RowTable table;
    // Every optional column has its cell added under the same condition, and in the same order, in
    // the loop below; a change to one side alone would shift the cells under the wrong titles.
    table.columns = {{"row", true}};
    if (penalty) table.columns.push_back({"penalised (m)", true});
    table.columns.push_back({"error (px)", true});
    if (scale.Has()) table.columns.push_back({"error (m)", true});
    if (floors) table.columns.push_back({"floors", true});
    table.columns.insert(table.columns.end(), {{"first point", false}, {"second point", false}});

    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // The sort is stable and starts from ascending indices, so equal errors keep the order of the
    // rows: errors 2, 5, 5 list rows 2, 3, 1.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ranked[a] > ranked[b]; });
    std::size_t wrong = 0;
    for (std::size_t i : order) {
        const ResultRow& r = rows[i];
        // The entry carries the index from 0, while the cell shows the row number from 1.
        ListRow row{int(i), {std::to_string(i + 1)}};
        // The ranking is in pixels throughout and becomes metres only for display. There is no
        // penalty without a scale, so the conversion has one to work with.
        if (penalty) row.cells.push_back(RowErrorText(scale.Metres(ranked[i])));
        row.cells.push_back(RowErrorText(r.distance));
        if (scale.Has()) row.cells.push_back(RowErrorText(scale.Metres(r.distance)));
        if (floors) {
            const FloorPair& f = (*floors)[i];
            row.cells.push_back(std::to_string(f.trueFloor) + ", " + std::to_string(f.estimatedFloor));
            row.marked = f.trueFloor != f.estimatedFloor;
            wrong += row.marked ? 1 : 0;
        }
        row.cells.insert(row.cells.end(), {PointText(r.x1, r.y1), PointText(r.x2, r.y2)});
        table.rows.push_back(std::move(row));
    }
    // Made last, because the number of rows on a wrong floor is known only after the loop.
    table.heading = WorstRowsHeading(rows.size(), sources, floors != nullptr, penalty.has_value(), wrong);
    return table;
}
