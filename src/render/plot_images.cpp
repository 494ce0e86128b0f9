#include "render/plot_images.h"

namespace {

bool LoadImage(const char* name, CBitmap& bitmap) {
    HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
    return bitmap.Attach(LoadBitmapA(module, name));
}

bool MakeSurface(CDC& surface, CDC* like, CBitmap& bitmap) {
    if (!surface.Attach(CreateCompatibleDC(like ? like->m_hDC : nullptr))) return false;
    CDC::SelectGdiObject(surface.m_hDC, bitmap.m_hObject);
    return true;
}

}  // namespace

CPlotImages::LoadStep CPlotImages::LoadBuiltIn(CDC* like) {
    if (!LoadImage("map", m_bmpMap)) return LoadStep::NoMap;
    if (!MakeSurface(m_dcMap, like, m_bmpMap)) return LoadStep::NoMapSurface;
    if (!LoadImage("redx", m_bmpMark)) return LoadStep::NoMark;
    if (!MakeSurface(m_dcMark, like, m_bmpMark)) return LoadStep::NoMarkSurface;
    return LoadStep::Done;
}

bool CPlotImages::UseMap(const PixelImage& map) {
    auto* bitmap = new GdiBitmap;
    bitmap->width = map.width;
    bitmap->height = map.height;
    bitmap->pixels = map.pixels;
    m_dcMap.DeleteDC();
    return m_bmpMap.Attach(bitmap) && MakeSurface(m_dcMap, nullptr, m_bmpMap);
}

bool CPlotImages::UseMap(PixelImage&& map) {
    auto* bitmap = new GdiBitmap;
    bitmap->width = map.width;
    bitmap->height = map.height;
    bitmap->pixels = std::move(map.pixels);
    map = PixelImage();
    m_dcMap.DeleteDC();
    return m_bmpMap.Attach(bitmap) && MakeSurface(m_dcMap, nullptr, m_bmpMap);
}

int CPlotImages::MapWidth() const { return m_bmpMap.GetBitmap() ? m_bmpMap.GetBitmap()->width : 0; }
int CPlotImages::MapHeight() const { return m_bmpMap.GetBitmap() ? m_bmpMap.GetBitmap()->height : 0; }
