// Position errors of the results table: for each row the viewer shows, the
// distance between its first and second point (their figures: metric_set.h).
#pragma once

#include <vector>

#include "data/percentile.h"
#include "data/plot_data.h"

struct ResultRow {
    int x1, y1, x2, y2;
    double distance;  // in pixels
};

// The rows the viewer shows: those before the first row whose x1 is the end
// value, at most kMaxRows.
std::vector<ResultRow> ShownRows(const PlotData& state);

// Computed in 64-bit and double arithmetic: no overflow for any 32-bit
// coordinates.
double PointDistance(int x1, int y1, int x2, int y2);
