// The chart functions, loaded on first use: from the charts module beside
// quivale-plot (the build tree) or in its library folder (installed), or
// linked into the program itself (the tests). A run that draws no chart
// never loads cairo and its libraries.
#pragma once

#include "chart/module/chart_functions.h"

// The charts layer's functions as quivale-plot calls them: what stopped one
// in the module is thrown here, by quivale-plot's own runtime, as the
// ChartError (or std::bad_alloc) it was.
struct PlotCharts {
    ChartStyle (*styleOfSize)(int width, int height);
    std::vector<ChartBytes> (*drawCdf)(const std::vector<CdfCurve>&, const AxisTitles&, const std::vector<ChartFormat>&,
                                       const ChartStyle&, const CdfOptions&);
    std::vector<ChartBytes> (*drawErrorPlot)(const std::vector<ErrorSeries>&, const AxisTitles&,
                                             const std::vector<ChartFormat>&, const ChartStyle&);
    std::vector<ChartBytes> (*drawBoxes)(const std::vector<BoxSeries>&, const AxisTitles&,
                                         const std::vector<ChartFormat>&, const ChartStyle&);
    std::vector<unsigned char> (*drawErrorMap)(const ErrorMapPicture&, ChartFormat);
};

// Throws a file PlotError when the module cannot be loaded.
const PlotCharts& Charts();
