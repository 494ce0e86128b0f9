// Where a chart's parts go: the plot area in the chart's own units (pixels,
// or points for vector formats; y down) and the data range of each axis. The
// drawing uses exactly this, so a window can map a mouse position back to
// data with it, and tests can find the data's points in a drawing.
#pragma once

#include <vector>

#include "chart/chart.h"
#include "chart/nice_ticks.h"

struct ChartAxis {
    double low = 0;  // the data values at the plot area's edges: the ticks'
    double high = 1; // range and a little room on both sides
    NiceTicks ticks;
};

struct ChartLayout {
    double left = 0, top = 0, right = 0, bottom = 0;  // the plot area
    ChartAxis x, y;

    double X(double value) const { return left + (value - x.low) / (x.high - x.low) * (right - left); }
    double Y(double value) const { return bottom - (value - y.low) / (y.high - y.low) * (bottom - top); }
};

// The axes: errors from 0 (or a smaller value) to the largest error or
// marker on x, the fraction 0 to 1 on y.
ChartLayout LayOutCdf(const std::vector<CdfCurve>& curves, const ChartStyle& style = {});
// Row numbers on x (whole steps), errors from 0 (or a smaller value) on y.
ChartLayout LayOutErrorPlot(const std::vector<ErrorSeries>& series, const ChartStyle& style = {});
