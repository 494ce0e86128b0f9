// The rows of an error plot in chart units at a cost in proportion to the
// plot's width once the rows outnumber its pixel columns: a line through
// each column's first, lowest, highest and last row (in row order), which
// covers in each column exactly the heights the line through every row
// covers there; the dots of a column as one bar from its lowest to its
// highest row; and at most one wrong-floor cross per cell of kCrossCell
// units (the cell's first row's, at its own place). With no more rows than
// columns every row is drawn as it is.
#pragma once

#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_paint.h"

namespace chart {

constexpr double kCrossCell = 4.5;  // chart units, half a cross's width

struct ColumnBar {
    double x, top, bottom;
};

struct RowShapes {
    std::vector<Point> line;     // rows without a finite error left out
    std::vector<Point> dots;     // every row's dot, with no more rows than columns
    std::vector<ColumnBar> bars;  // else one bar per column
    std::vector<Point> crosses;  // the centres of the wrong-floor crosses
};

// Row i (from 1) at x = i; `wrongFloor` may be shorter than `values`.
RowShapes RowShapesOf(const std::vector<double>& values, const std::vector<bool>& wrongFloor,
                      const ChartLayout& layout);

}  // namespace chart
