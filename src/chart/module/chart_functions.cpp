#include "chart/module/chart_functions.h"

extern "C" __attribute__((visibility("default"))) const ChartFunctions* QuivaleChartFunctions() {
    static const ChartFunctions kFunctions = {
        ChartStyleOfSize,
        static_cast<std::vector<ChartBytes> (*)(const std::vector<CdfCurve>&, const AxisTitles&,
                                                const std::vector<ChartFormat>&, const ChartStyle&, const CdfOptions&)>(
            DrawCdf),
        static_cast<std::vector<ChartBytes> (*)(const std::vector<ErrorSeries>&, const AxisTitles&,
                                                const std::vector<ChartFormat>&, const ChartStyle&)>(DrawErrorPlot),
        static_cast<std::vector<ChartBytes> (*)(const std::vector<BoxSeries>&, const AxisTitles&,
                                                const std::vector<ChartFormat>&, const ChartStyle&)>(DrawBoxes),
        DrawErrorMap,
    };
    return &kFunctions;
}
