#include "render/headless_render.h"

#include <utility>

PixelImage RenderClient(int width, int height, const std::function<void(CDC&)>& paint) {
    CBitmap client;
    auto* pixels = new GdiBitmap;
    pixels->width = width;
    pixels->height = height;
    pixels->pixels.assign(std::size_t(width) * std::size_t(height), raster::MakePixel(255, 255, 255));
    client.Attach(pixels);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&client);
    paint(dc);
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels->pixels);  // the drawing is done: no copy
    return image;
}

PixelImage RenderPlot(const PlotData& state, PlotImages& images, int width, int height) {
    return RenderClient(width, height, [&](CDC& dc) {
        PaintPlot(dc, state, images.m_dcMap, images.m_dcMark, images.MapWidth(), images.MapHeight());
    });
}
