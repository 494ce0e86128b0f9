/*
 * Runs painting code on an in-memory surface that starts out white, in place of a window.
 * RenderClient returns the pixels as a picture, RenderClientOnce lends them to a callback, and
 * RenderPlot is the first of these applied to the whole plot.
 */
#include "render/headless_render.h"

#include <algorithm>
#include <new>
#include <utility>

PixelImage RenderClient(int width, int height, const std::function<void(CDC&)>& paint) {
    CBitmap client;
    auto* pixels = new GdiBitmap;
    pixels->width = width;
    pixels->height = height;
    pixels->pixels.assign(std::size_t(width) * std::size_t(height), raster::MakePixel(255, 255, 255));
    // `client` takes the bitmap over, yet the raw pointer stays usable below because `client`
    // lives to the end of the function.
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

void RenderClientOnce(int width, int height, const std::function<void(CDC&)>& paint,
                      const std::function<void(const PixelView&, SpareBytes)>& use) {
    CBitmap client;
    if (!client.Attach(CreateDIBSection(width, height))) throw std::bad_alloc();
    raster::Pixel* const pixels = client.GetBitmap()->Bits();
    std::fill_n(pixels, std::size_t(width) * std::size_t(height), raster::MakePixel(255, 255, 255));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&client);
    paint(dc);
    // The view points into the section, which goes with `client` on return, so `use` must copy
    // whatever it wants to keep.
    use(PixelView{pixels, width, height}, client.GetBitmap()->Spare());
}

PixelImage RenderPlot(const PlotData& state, PlotImages& images, int width, int height) {
    return RenderClient(width, height, [&](CDC& dc) {
        PaintPlot(dc, state, images.m_dcMap, images.m_dcMark, images.MapWidth(), images.MapHeight());
    });
}
