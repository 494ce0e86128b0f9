// The plot drawn without a window, exactly as the viewer's client area shows
// it: for tests, benchmarks and the command-line plotter.
#pragma once

#include "data/viewer_state.h"
#include "platform/gdi.h"
#include "platform/raster/pixel_image.h"
#include "render/plot_painter.h"

// The two images, each in a memory surface ready to copy from.
class CPlotImages {
public:
    // The built-in "map" and "redx"; false if either is missing.
    bool LoadBuiltIn();
    // Another map instead of the built-in one (any size).
    bool UseMap(const PixelImage& map);

    int MapWidth() const;
    int MapHeight() const;

    CBitmap m_bmpMap;
    CBitmap m_bmpMark;
    CDC m_dcMap;
    CDC m_dcMark;
};

// The client area of the given size after one whole repaint of `state`.
PixelImage RenderPlot(const CViewerState& state, CPlotImages& images, int width = kPlotWidth,
                      int height = kPlotHeight);
