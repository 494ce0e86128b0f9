// The curve of an empirical CDF in chart units, at a cost in proportion to
// the chart's width rather than its rows. In a pixel column that holds at
// most kMostExactSteps steps, each step is drawn exactly. In a column that
// holds more, neighbouring steps are drawn as one vertical run wherever that
// run lies within kTolerance of the exact curve, across and up: all steps
// within kTolerance across of the run's first, then those that rise at most
// kTolerance above the level where that ends. A whole column of dense steps
// is thus one run when they lie within a tenth of a pixel of each other, and
// at most ten runs when they spread across it; a dense flat tail merges into
// one run per tenth of a pixel of rise. Each run is found by binary search in
// the sorted values, so a column costs O(log n) whatever its rows.
#pragma once

#include <cstddef>
#include <vector>

#include "chart/chart_layout.h"

namespace chart {

constexpr double kTolerance = 0.1;          // chart units
constexpr std::size_t kMostExactSteps = 4;  // per pixel column

// A corner of the curve: x in chart units, the fraction of values at or
// below there.
struct StepCorner {
    double x;
    double fraction;
};

// From the plot area's left end to its right one: the fraction of values
// left of the plot area (0 unless the axis starts above some values), then
// at each distinct value v a rise from the fraction of values below v to the
// fraction at or below it (ties make one higher step), then flat to the
// right end; values right of the plot area (--x-max) end nothing. Empty for
// no values. `sorted` holds finite values in ascending order.
std::vector<StepCorner> CdfSteps(const std::vector<double>& sorted, const ChartLayout& layout);

// Every step exactly, at any cost: the reference the tests hold the curve to.
std::vector<StepCorner> ExactCdfSteps(const std::vector<double>& sorted, const ChartLayout& layout);

double FractionAtOrBelow(const std::vector<double>& sorted, double x);

}  // namespace chart
