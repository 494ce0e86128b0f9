// The repaint: the whole plot drawn anew from the viewer state and the two
// images, layer by layer, each only if its switch is on.
#pragma once

#include "data/viewer_state.h"
#include "platform/gdi.h"

constexpr int kPlotWidth = 521;
constexpr int kPlotHeight = 696;
constexpr int kMarkWidth = 5;
constexpr int kMarkHeight = 6;

// Draws on `dc` (a fresh paint surface, arc direction counter-clockwise):
// background, samples, first path, second path, numbers, marks and arcs.
// `dcMap` and `dcMark` hold the map and mark images; the plot area is
// width x height, the map's size.
void PaintPlot(CDC& dc, const CViewerState& state, CDC& dcMap, CDC& dcMark, int width = kPlotWidth,
               int height = kPlotHeight);
