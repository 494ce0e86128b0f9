// Where a chart's parts go: the plot area in the chart's own units (pixels,
// or points for vector formats; y down) and the data range of each axis. The
// drawing uses exactly this, so a window can map a mouse position back to
// data with it, and tests can find the data's points in a drawing.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/nice_ticks.h"

struct ChartAxis {
    double low = 0;    // the data values at the plot area's edges: the ticks'
    double high = 1;   // range and a little room on both sides
    bool log = false;  // a log10 scale: low > 0, and values <= 0 lie at minus infinity
    NiceTicks ticks;
    std::vector<std::string> names;  // one per tick in place of its number (a box chart's runs)

    // Where `value` falls on a line from `from` (at low) to `to` (at high).
    double Place(double value, double from, double to) const {
        if (!log) return from + (value - low) / (high - low) * (to - from);
        if (!(value > 0)) return to > from ? -HUGE_VAL : HUGE_VAL;
        return from + (std::log10(value) - std::log10(low)) / (std::log10(high) - std::log10(low)) * (to - from);
    }
    std::string Label(std::size_t tick) const;
};

struct ChartLayout {
    double left = 0, top = 0, right = 0, bottom = 0;  // the plot area
    ChartAxis x, y;

    double X(double value) const { return x.Place(value, left, right); }
    double Y(double value) const { return y.Place(value, bottom, top); }
};

// The axes: errors from 0 (or a smaller value) to the largest error or
// marker on x (to --x-max when given, in decades with a log axis), the
// fraction 0 to 1 on y.
ChartLayout LayOutCdf(const std::vector<CdfCurve>& curves, const ChartStyle& style = {},
                      const CdfOptions& options = {});
// Row numbers on x (whole steps), errors from 0 (or a smaller value) on y.
ChartLayout LayOutErrorPlot(const std::vector<ErrorSeries>& series, const ChartStyle& style = {});
// The runs side by side on x, one slot each, errors from 0 (or a smaller value) on y.
ChartLayout LayOutBoxes(const std::vector<BoxSeries>& boxes, const ChartStyle& style = {});
