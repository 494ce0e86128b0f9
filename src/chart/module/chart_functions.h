// The chart functions quivale-plot draws with, as one table that a shared
// module (libquivale-charts.so) hands out: a run that draws no chart never
// loads cairo and its X, font and image libraries (see
// app/plot/charts_on_demand.h). The viewer links the charts directly.
#pragma once

#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/error_map_drawing.h"

// What stopped a chart function of the table. Nothing thrown leaves the
// module: quivale-plot carries a C++ runtime of its own (linked in, for a
// faster start) beside the module's, and an exception must be caught by the
// runtime that threw it. quivale-plot throws it again on its side.
struct ChartFailure {
    enum class Kind { None, Chart, OutOfMemory };
    Kind kind = Kind::None;
    std::string message;  // a ChartError's text
};

// The charts layer's functions, each with a ChartFailure to fill where they
// would throw a ChartError or std::bad_alloc (their result is then empty).
struct ChartFunctions {
    ChartStyle (*styleOfSize)(int width, int height);
    std::vector<ChartBytes> (*drawCdf)(const std::vector<CdfCurve>&, const AxisTitles&, const std::vector<ChartFormat>&,
                                       const ChartStyle&, const CdfOptions&, ChartFailure&);
    std::vector<ChartBytes> (*drawErrorPlot)(const std::vector<ErrorSeries>&, const AxisTitles&,
                                             const std::vector<ChartFormat>&, const ChartStyle&, ChartFailure&);
    std::vector<ChartBytes> (*drawBoxes)(const std::vector<BoxSeries>&, const AxisTitles&,
                                         const std::vector<ChartFormat>&, const ChartStyle&, ChartFailure&);
    std::vector<unsigned char> (*drawErrorMap)(const ErrorMapPicture&, ChartFormat, ChartFailure&);
};

// The module's one entry: the table of its functions.
extern "C" const ChartFunctions* QuivaleChartFunctions();
