// The plot's layers drawn with the plain primitives (plain_raster.h,
// plain_arc.h, plain_approx_arc.h) in the painter's order: the reference for
// a whole repaint.
#pragma once

#include "data/plot_data.h"
#include "platform/raster/pixel_image.h"
#include "platform/raster/raster.h"

// Draws `state` on `target` (its clip the area being painted) with `map` as
// the background of a plot of the map's size and `mark` as the marks' image.
void PlainPaintPlot(const raster::Target& target, const PlotData& state, const PixelImage& map,
                    const PixelImage& mark);
