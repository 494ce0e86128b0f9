#include "render/headless_render.h"

#include <utility>

PixelImage RenderPlot(const CViewerState& state, CPlotImages& images, int width, int height) {
    CBitmap client;
    auto* pixels = new GdiBitmap;
    pixels->width = width;
    pixels->height = height;
    pixels->pixels.assign(std::size_t(width) * std::size_t(height), raster::MakePixel(255, 255, 255));
    client.Attach(pixels);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&client);
    PaintPlot(dc, state, images.m_dcMap, images.m_dcMark, images.MapWidth(), images.MapHeight());
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels->pixels);  // the drawing is done: no copy
    return image;
}
