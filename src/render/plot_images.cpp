/*
 * Holds the map and the mark as bitmaps selected into memory surfaces, ready to be copied from.
 * LoadBuiltIn fills both from the program's resources, and UseMap puts another map in place of the
 * current one. Each image takes the same two steps in order: its bitmap is attached first, then a
 * surface is made and the bitmap selected into it.
 */
#include "render/plot_images.h"

#include <algorithm>

namespace {

// Plans larger than this go into a section of large pages.
constexpr std::size_t kSectionPixels = std::size_t(4) << 20;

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

PlotImages::LoadStep PlotImages::LoadBuiltIn(CDC* like) {
    if (!LoadImage("map", m_bmpMap)) return LoadStep::NoMap;
    if (!MakeSurface(m_dcMap, like, m_bmpMap)) return LoadStep::NoMapSurface;
    if (!LoadImage("redx", m_bmpMark)) return LoadStep::NoMark;
    if (!MakeSurface(m_dcMark, like, m_bmpMark)) return LoadStep::NoMarkSurface;
    return LoadStep::Done;
}

bool PlotImages::UseMap(const PixelImage& map) {
    auto* bitmap = new GdiBitmap;
    bitmap->width = map.width;
    bitmap->height = map.height;
    bitmap->pixels = map.pixels;
    // The old surface goes before its bitmap is replaced, so a failure further on leaves no map
    // surface at all.
    m_dcMap.DeleteDC();
    return m_bmpMap.Attach(bitmap) && MakeSurface(m_dcMap, nullptr, m_bmpMap);
}

bool PlotImages::UseMap(PixelImage&& map) {
    // A large plan goes into a section of large pages, which rows far apart
    // are read from much faster; its decoded pixels go as they are copied.
    GdiBitmap* bitmap = map.pixels.size() > kSectionPixels ? CreateDIBSection(map.width, map.height) : nullptr;
    if (bitmap != nullptr) {
        constexpr std::size_t kBlock = std::size_t(1) << 20;
        // Blocks are 1,048,576 pixels and the last one is shorter: 5,000,000 pixels go as four
        // full blocks and one of 805,696.
        for (std::size_t at = 0; at < map.pixels.size(); at += kBlock)
            std::copy_n(map.pixels.data() + at, std::min(kBlock, map.pixels.size() - at), bitmap->Bits() + at);
    } else {
        bitmap = new GdiBitmap;
        bitmap->width = map.width;
        bitmap->height = map.height;
        bitmap->pixels = std::move(map.pixels);
    }
    // Leaves the caller's image empty on either branch, so its size has to be read before this.
    map = PixelImage();
    m_dcMap.DeleteDC();
    return m_bmpMap.Attach(bitmap) && MakeSurface(m_dcMap, nullptr, m_bmpMap);
}

int PlotImages::MapWidth() const { return m_bmpMap.GetBitmap() ? m_bmpMap.GetBitmap()->width : 0; }
int PlotImages::MapHeight() const { return m_bmpMap.GetBitmap() ? m_bmpMap.GetBitmap()->height : 0; }
