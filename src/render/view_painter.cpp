#include "render/view_painter.h"

#include <algorithm>

PlanCanvas::~PlanCanvas() {
    m_dc.DeleteDC();
    m_bitmap.DeleteObject();
    for (Reduced& r : m_reduced) {
        r.dc.DeleteDC();
        r.bitmap.DeleteObject();
    }
}

CDC* PlanCanvas::ReducedMap(const GdiBitmap& map, int step) {
    if (step != 2 && step != 4) return nullptr;
    Reduced& r = m_reduced[step == 2 ? 0 : 1];
    if (r.from == map.serial) return &r.dc;
    r.dc.DeleteDC();
    r.bitmap.DeleteObject();
    r.from = 0;
    const int half = step / 2;
    const int w = (map.width - half + step - 1) / step, h = (map.height - half + step - 1) / step;
    if (w <= 0 || h <= 0 || !r.bitmap.Attach(CreateDIBSection(w, h)) || !r.dc.CreateCompatibleDC(nullptr))
        return nullptr;
    CDC::SelectGdiObject(r.dc.m_hDC, r.bitmap.m_hObject);
    const raster::Pixel* from = const_cast<GdiBitmap&>(map).Bits();
    raster::Pixel* to = r.bitmap.GetBitmap()->Bits();
    for (int k = 0; k < h; ++k) {
        const raster::Pixel* row = from + std::size_t(k * step + half) * std::size_t(map.width) + std::size_t(half);
        raster::Pixel* out = to + std::size_t(k) * std::size_t(w);
        for (int m = 0; m < w; ++m) out[m] = row[std::size_t(m) * std::size_t(step)];
    }
    r.from = map.serial;
    return &r.dc;
}

bool PlanCanvas::Ensure(int width, int height, int planWidth, int planHeight) {
    const GdiBitmap* now = m_bitmap.GetBitmap();
    if (now && now->width >= width && now->height >= height) return true;
    // In steps, so that a window growing bit by bit does not make a new one each time.
    const auto rounded = [](int v) { return (v + 1023) / 1024 * 1024; };
    const int w = std::max({planWidth, rounded(width), now ? now->width : 0});
    const int h = std::max({planHeight, rounded(height), now ? now->height : 0});
    m_dc.DeleteDC();
    m_bitmap.DeleteObject();
    m_litter = CRect();  // a new section is empty all over
    if (!m_bitmap.Attach(CreateDIBSection(w, h)) || !m_dc.CreateCompatibleDC(nullptr)) return false;
    CDC::SelectGdiObject(m_dc.m_hDC, m_bitmap.m_hObject);
    return true;
}

void PlanCanvas::Empty(const CRect& area) {
    m_dc.SelectClipRgn(nullptr);
    // 0 is no colour (colours are opaque), so a COLORREF cannot give it: the
    // rectangle is cleared through the surface's own pixels.
    CDC::SelectGdiObject(m_dc.m_hDC, m_bitmap.m_hObject);
    GdiBitmap* bits = m_bitmap.GetBitmap();
    const CRect inside = IntersectRects(area, CRect(0, 0, bits->width, bits->height));
    for (int y = inside.top; y < inside.bottom; ++y)
        std::fill_n(bits->Bits() + std::size_t(y) * std::size_t(bits->width) + std::size_t(inside.left),
                    std::size_t(inside.Width()), raster::Pixel(0));
}

void PlanCanvas::BeforePaint(int step, const CRect&) {
    if (step > 1 && m_litterStep != step && !m_litter.IsRectEmpty()) {
        Empty(m_litter);
        m_litter = CRect();
    }
}

void PlanCanvas::AfterPaint(int step, const CRect& area) {
    if (step == 1) {
        Empty(area);
        return;
    }
    m_litter = UnionRects(m_litter, area);
    m_litterStep = step;
}

void PaintViewed(CDC& dc, const PlotView& view, const PlotData& state, PlotImages& images,
                 PlanCanvas& canvas, PlotLook look) {
    CRect box;
    if (dc.GetClipBox(&box) == NULLREGION) return;
    // At 1:1 the plot goes straight onto the client, moved by the scroll
    // position: moving by whole pixels changes no drawing rule.
    const CPoint moved(-view.Scroll().x, -view.Scroll().y);
    if (view.ZoomIn() == 1 && view.ZoomOut() == 1 && MovesSafely(state, moved)) {
        look.origin = moved;
        look.whiteBeyond = true;
        dc.SetArcDirection(AD_COUNTERCLOCKWISE);  // as on every fresh paint surface
        PaintPlot(dc, state, images.m_dcMap, images.m_dcMark, images.MapWidth(), images.MapHeight(), look);
        return;
    }
    const CRect plan = view.PlanRectShownBy(box);
    if (plan.IsRectEmpty() || !canvas.Ensure(plan.right, plan.bottom, images.MapWidth(), images.MapHeight())) return;
    const int step = view.ZoomOut();
    canvas.BeforePaint(step, plan);
    CDC& surface = canvas.Surface();
    surface.SelectClipRgn(nullptr);
    surface.IntersectClipRect(plan.left, plan.top, plan.right, plan.bottom);
    surface.SetArcDirection(AD_COUNTERCLOCKWISE);  // as on every fresh paint surface
    // Reduced, the view shows one pixel in n x n: only those get their
    // background, as the layers are put over it.
    look.whiteBeyond = true;
    look.noBackground = step > 1;
    PaintPlot(surface, state, images.m_dcMap, images.m_dcMark, images.MapWidth(), images.MapHeight(), look);
    CRect client, source;
    view.StretchOf(plan, client, source);
    // Only where the layers can have drawn is the canvas worth reading.
    const CRect drawn = IntersectRects(PlotExtent(state), plan);
    if (step > 1) {
        // The map's pixels the view shows, close together where they can be.
        const GdiBitmap* map = images.m_bmpMap.GetBitmap();
        CDC* reduced = state.m_bShowMap && map ? canvas.ReducedMap(*map, step) : nullptr;
        CDC* background = reduced ? reduced : state.m_bShowMap ? &images.m_dcMap : nullptr;
        dc.StretchBltOver(client.left, client.top, client.Width(), client.Height(), &surface, source.left, source.top,
                          source.Width(), source.Height(), background, RGB(255, 255, 255), &drawn,
                          reduced ? step : 1, images.MapWidth(), images.MapHeight());
    }
    else
        dc.StretchBlt(client.left, client.top, client.Width(), client.Height(), &surface, source.left, source.top,
                      source.Width(), source.Height(), SRCCOPY);
    canvas.AfterPaint(step, step > 1 ? drawn : plan);
}
