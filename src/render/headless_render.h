// The plot drawn without a window, exactly as the viewer's client area shows
// it: for tests, benchmarks and the command-line plotter.
#pragma once

#include "data/viewer_state.h"
#include "platform/gdi.h"
#include "platform/raster/pixel_image.h"
#include "render/plot_images.h"
#include "render/plot_painter.h"

// The client area of the given size after one whole repaint of `state`.
PixelImage RenderPlot(const CViewerState& state, CPlotImages& images, int width = kPlotWidth,
                      int height = kPlotHeight);
