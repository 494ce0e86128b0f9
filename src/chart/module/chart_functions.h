// The chart functions quivale-plot draws with, as one table that a shared
// module (libquivale-charts.so) hands out: a run that draws no chart never
// loads cairo and its X, font and image libraries (see
// app/plot/charts_on_demand.h). The viewer and the tests link the charts
// directly.
#pragma once

#include <vector>

#include "chart/chart.h"
#include "chart/error_map_drawing.h"

struct ChartFunctions {
    ChartStyle (*styleOfSize)(int width, int height);
    std::vector<ChartBytes> (*drawCdf)(const std::vector<CdfCurve>&, const AxisTitles&, const std::vector<ChartFormat>&,
                                       const ChartStyle&, const CdfOptions&);
    std::vector<ChartBytes> (*drawErrorPlot)(const std::vector<ErrorSeries>&, const AxisTitles&,
                                             const std::vector<ChartFormat>&, const ChartStyle&);
    std::vector<ChartBytes> (*drawBoxes)(const std::vector<BoxSeries>&, const AxisTitles&,
                                         const std::vector<ChartFormat>&, const ChartStyle&);
    std::vector<unsigned char> (*drawErrorMap)(const ErrorMapPicture&, ChartFormat);
};

// The module's one entry: the table of its functions.
extern "C" const ChartFunctions* QuivaleChartFunctions();
