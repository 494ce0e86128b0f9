// Viewer states for the benchmarks.
#pragma once

#include "data/viewer_state.h"

// 1023 rows along a plausible walk through the building, each second point
// a few metres off its first, and 1024 samples; every layer on.
void FillLargestState(CViewerState& state);

// 1023 rows whose points lie near the 32-bit limits.
void FillExtremeState(CViewerState& state);

// 1023 rows whose arcs belong to ellipses just small enough to be traced
// exactly (width + height just under 65 536), each passing through the plot.
void FillWorstLegalState(CViewerState& state);

// The largest state with every point moved `by` pixels right and down.
void FillMovedLargestState(CViewerState& state, int by);
