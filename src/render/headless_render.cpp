#include "render/headless_render.h"

namespace {

bool Select(CBitmap& bitmap, CDC& dc) {
    if (bitmap.GetBitmap() == nullptr || !dc.CreateCompatibleDC(nullptr)) return false;
    dc.SelectObject(&bitmap);
    return true;
}

}  // namespace

bool CPlotImages::LoadBuiltIn() {
    HINSTANCE module = AfxFindResourceHandle("map", RT_BITMAP);
    return m_bmpMap.Attach(LoadBitmapA(module, "map")) && m_bmpMark.Attach(LoadBitmapA(module, "redx")) &&
           Select(m_bmpMap, m_dcMap) && Select(m_bmpMark, m_dcMark);
}

bool CPlotImages::UseMap(const PixelImage& map) {
    auto* bitmap = new GdiBitmap;
    bitmap->width = map.width;
    bitmap->height = map.height;
    bitmap->pixels = map.pixels;
    m_dcMap.DeleteDC();
    return m_bmpMap.Attach(bitmap) && Select(m_bmpMap, m_dcMap);
}

int CPlotImages::MapWidth() const { return m_bmpMap.GetBitmap() ? m_bmpMap.GetBitmap()->width : 0; }
int CPlotImages::MapHeight() const { return m_bmpMap.GetBitmap() ? m_bmpMap.GetBitmap()->height : 0; }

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
    image.pixels = pixels->pixels;
    return image;
}
