// The repaint: the whole plot drawn anew from the viewer state and the two
// images, layer by layer, each only if its switch is on.
#pragma once

#include "data/plot_data.h"
#include "platform/gdi.h"

constexpr int kPlotWidth = 521;
constexpr int kPlotHeight = 696;
constexpr int kMarkWidth = 5;
constexpr int kMarkHeight = 6;

class RowColours;

// What may look otherwise than the classic plot.
struct PlotLook {
    // Marks and arcs in their row's colour instead of red (null: red).
    RowColours* colours = nullptr;
    // The surface reaches beyond the plot area: there, within the clip, the
    // background is white, as the window's own background is.
    bool whiteBeyond = false;
    // No background: the layers are drawn on empty pixels, to be put over
    // the background later (a reduced view, which needs only a few of its
    // pixels).
    bool noBackground = false;
    // Where the plan's top left corner lies on the surface: the plot drawn
    // moved by it (a scrolled view at 1:1 draws straight onto the client).
    // Only for states whose coordinates stay in range moved (MovesSafely).
    CPoint origin;
};

// True when every coordinate of `state` moved by `origin` (and the few
// pixels drawn beside it) stays well inside the 32-bit range, so that the
// moved plot is the plot moved.
bool MovesSafely(const PlotData& state, CPoint origin);

// Draws on `dc` (a fresh paint surface, arc direction counter-clockwise):
// background, samples, first path, second path, numbers, marks and arcs.
// `dcMap` and `dcMark` hold the map and mark images; the plot area is
// width x height, the map's size.
void PaintPlot(CDC& dc, const PlotData& state, CDC& dcMap, CDC& dcMark, int width = kPlotWidth,
               int height = kPlotHeight, const PlotLook& look = PlotLook());

// The rectangle outside which the repaint of `state` draws nothing but its
// background (every dot, line, number, mark and arc lies within it; in the
// 32-bit range, right and bottom exclusive).
CRect PlotExtent(const PlotData& state);
