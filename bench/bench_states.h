// Viewer states for the benchmarks.
#pragma once

#include "data/plot_data.h"

// 1023 rows along a plausible walk through the building, each second point
// a few metres off its first, and 1024 samples; every layer on.
void FillLargestState(PlotData& state);

// 1023 rows whose points lie near the 32-bit limits.
void FillExtremeState(PlotData& state);

// 1023 rows whose arcs belong to ellipses just small enough to be traced
// exactly (width + height just under 65 536), each passing through the plot.
void FillWorstLegalState(PlotData& state);

// The largest state with every point moved `by` pixels right and down.
void FillMovedLargestState(PlotData& state, int by);
