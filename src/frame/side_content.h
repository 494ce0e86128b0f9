// What the two side windows show of the results the viewer has loaded: the
// figures with the error CDF beside them, and the rows, worst first. The
// errors are the rows' distances in plan pixels; with a scale the figures
// and the chart give metres too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "data/error_figures.h"
#include "data/error_stats.h"
#include "data/error_vector.h"
#include "data/floors_file.h"
#include "data/plot_data.h"
#include "data/scale.h"
#include "data/vector_sums.h"
#include "data/walls.h"
#include "data/zones.h"
#include "platform/raster/pixel_image.h"
#include "platform/qt/side_window.h"

// What is known about the results besides their rows.
struct SideSources {
    std::string name;                              // the results file's name: the heading, the chart's legend
    Scale scale;                                   // the plan's; none: pixels only
    std::optional<std::vector<FloorPair>> floors;  // pair i belongs to row i; used when there is one per row
    std::vector<Zone> zones;                       // the zones' table below the figures
    const WallMask* walls = nullptr;               // in_wall and crosses_wall among the figures
    std::string floorsDropped;                     // why floors given are no more; empty: they were not
    std::optional<BootstrapOptions> intervals;     // --ci: the figures' intervals, worked out apart
    // A points file's errors in metres, all its rows (the plot shows the first
    // 1023): its figures come from these, as quivale-plot's do. Null: a results file.
    const std::vector<double>* pointErrors = nullptr;
    // Its error vectors in metres: the sums of all, and each row's with --ci.
    const VectorSums* pointVectorSums = nullptr;
    const ErrorVectors* pointVectors = nullptr;
    bool looksLikePoints = false;                  // a results file whose first line names x_true
};

// The chart's size in the figures window.
inline const ChartStyle kFiguresChartStyle{520, 360, 12};

// --- the figures window ---------------------------------------------------

struct FiguresContent {
    std::string heading;  // "run.txt: 19 rows, 20 px per metre, floors" (", no floors" once dropped)
    std::string text;     // the figure lines
    PixelImage chart;     // the error CDF; empty when it cannot be drawn (the text says why)
};

// With `computed` (the figures with their intervals, from FiguresOf with
// IntervalsOf), those; else the figures alone, and with intervals asked a
// line that they are being worked out.
FiguresContent BuildFigures(const PlotData& state, const SideSources& sources,
                            const ChartStyle& style = kFiguresChartStyle, const ErrorFigures* computed = nullptr);

// The figures of the rows, with the intervals of `intervals`; what
// FiguresText shows. The second runs the bootstrap: for a thread of its own.
ErrorFigures FiguresOf(const std::vector<ResultRow>& rows, const SideSources& sources,
                       const IntervalRequest* intervals = nullptr);
std::optional<IntervalRequest> IntervalsOf(const std::vector<ResultRow>& rows, const SideSources& sources);

// The line that refuses the rows, as quivale-plot refuses them, when the
// error or penalised error of one of them is not a finite number in its unit
// or, by the scale, in the other (a resolution so large, say, that a distance
// in metres overflows): their figures would be infinite. Nothing when every
// one is finite. `sources.name` names the file in the line.
std::optional<std::string> NonFiniteRowLine(const std::vector<ResultRow>& rows, const SideSources& sources);

std::string FiguresHeading(const std::vector<ResultRow>& rows, const SideSources& sources);
// The figures of --stats --stats-all, with p75 and p90, by the linear
// method; with floors floor_hit, and with floors and a scale the penalised
// figures and both competition scores. A line says why floors were not used.
std::string FiguresText(const std::vector<ResultRow>& rows, const SideSources& sources,
                        const ErrorFigures* computed = nullptr);
// The error CDF's one curve: the errors in metres with a scale, else in
// pixels, marked at the median and the 75th percentile.
CdfCurve ErrorCdfCurve(const std::vector<ResultRow>& rows, const SideSources& sources);
AxisTitles ErrorCdfTitles(const SideSources& sources);
// The unit that ends the legend's figures, as quivale-plot's CDF has it.
CdfOptions ErrorCdfOptions(const SideSources& sources);

// --- the worst rows window ------------------------------------------------

struct RowTable {
    // "run.txt: 19 rows, worst first by the penalised error (the error + 15 m
    // per floor apart)", with floors a second line "floors: true, estimated;
    // 1 on a wrong floor, in red"
    std::string heading;
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;  // id: the row's index in the results table (from 0)
};

// The rows sorted by error, the largest first, equal errors by row number;
// with floors and a scale by the penalised error (the figures' penalty), the
// rows on a wrong floor marked. Columns: row (from 1), penalised (m) with
// floors and a scale, error (px), error (m) with a scale, floors ("2, 3":
// true, estimated) with floors, first and second point.
RowTable WorstRows(const PlotData& state, const SideSources& sources);
RowTable WorstRowsOf(const std::vector<ResultRow>& rows, const SideSources& sources);

// A row's error as the worst rows and the tooltips give it: "14.142".
std::string RowErrorText(double distance);
