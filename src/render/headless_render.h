// The plot drawn without a window, exactly as the viewer's client area shows
// it, and any painting on a client area of its own: for tests, benchmarks
// and the command-line plotter.
#pragma once

#include <functional>

#include "data/plot_data.h"
#include "platform/gdi.h"
#include "platform/raster/pixel_image.h"
#include "render/plot_images.h"
#include "render/plot_painter.h"

// A client area of the given size, white as the window's background, after
// `paint` has drawn on it through its device context.
PixelImage RenderClient(int width, int height, const std::function<void(CDC&)>& paint);

// The same client area drawn on a section (CreateDIBSection: large pages
// where the system has them, rather than a fault for every 4 KB of a fresh
// picture the size of the plan), handed to `use` before it goes, with the
// rest of the section's last large page lent for the work: for a picture
// made once, e.g. to be encoded.
void RenderClientOnce(int width, int height, const std::function<void(CDC&)>& paint,
                      const std::function<void(const PixelView&, SpareBytes)>& use);

// The client area of the given size after one whole repaint of `state`.
PixelImage RenderPlot(const PlotData& state, PlotImages& images, int width = kPlotWidth,
                      int height = kPlotHeight);
