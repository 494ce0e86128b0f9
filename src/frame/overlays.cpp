// What the window draws over the plot, in client pixels: the colour legend,
// the points picked for the scale, a flashing row mark, and the help.
#include <algorithm>
#include <cstring>

#include "frame/viewer_frame.h"
#include "platform/raster/system_font.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kHighlight = RGB(255, 255, 0);

// The strips lie within r, whose right and bottom are exclusive, so nothing outside r is painted.
// They overlap at the corners, in the same colour.
void Frame(CDC& dc, const CRect& r, int thickness, COLORREF colour) {
    dc.FillSolidRect(r.left, r.top, r.Width(), thickness, colour);
    dc.FillSolidRect(r.left, r.bottom - thickness, r.Width(), thickness, colour);
    dc.FillSolidRect(r.left, r.top, thickness, r.Height(), colour);
    dc.FillSolidRect(r.right - thickness, r.top, thickness, r.Height(), colour);
}

void Text(CDC& dc, int x, int y, const char* text) { dc.TextOut(x, y, text, int(std::strlen(text))); }

}  // namespace

// Painted from back to front: what comes later covers what came before, so the help has to stay
// last.
void CViewerFrame::PaintOverlays(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    PaintZoneOutlines(dc, m_zones, m_view);
    if (m_walls) PaintWallMarks(dc, m_wallMarks.InWalls(*this, *m_walls), m_view);
    if (m_errorColours || m_errorMapShown) PaintLegend(dc, m_rowColours, client.Width());
    PaintScalePicks(dc);
    PaintFlash(dc);
    if (m_helpShown) PaintHelp(dc);
}

void CViewerFrame::PaintHelp(CDC& dc) {
    const std::vector<std::string>& help = HelpLines();
    const int lines = int(help.size());
    int width = 0;
    for (const std::string& line : help) width = std::max(width, sysfont::TextWidth(line.c_str(), int(line.size())));
    // The 24 added to each side length is a margin of 12 on either side, matching the offset of 12
    // at which the text starts.
    const CRect box(8, 8, 8 + width + 24, 8 + lines * sysfont::kCellHeight + 24);
    dc.FillSolidRect(box.left, box.top, box.Width(), box.Height(), kWhite);
    Frame(dc, box, 2, kBlack);
    for (int i = 0; i < lines; ++i) Text(dc, box.left + 12, box.top + 12 + i * sysfont::kCellHeight, help[std::size_t(i)].c_str());
}

// Doubles as the number of valid entries in m_scalePoints: PaintScalePicks loops up to it, and the
// -1 of Off draws none.
int CViewerFrame::ScalePointsPicked() const {
    switch (m_scalePick) {
        case ScalePick::Off: return -1;
        case ScalePick::First: return 0;
        case ScalePick::Second: return 1;
        case ScalePick::Distance: return 2;
    }
    return -1;
}

void CViewerFrame::PaintScalePicks(CDC& dc) {
    if (m_scalePick == ScalePick::Off) return;
    const char* hint = m_scalePick == ScalePick::First    ? "Scale: click the first point (F4 cancels)"
                       : m_scalePick == ScalePick::Second ? "Scale: click the second point (F4 cancels)"
                                                          : "Scale: the distance between the points?";
    Text(dc, 4, 4, hint);
    for (int i = 0; i < ScalePointsPicked(); ++i) {
        // The plan pixel is mapped as a rectangle one pixel wide and high, so that the middle
        // taken below is the middle of the pixel as zoomed, not its corner.
        const CRect pixel = m_view.ClientRectOf(CRect(m_scalePoints[i].x, m_scalePoints[i].y, m_scalePoints[i].x + 1,
                                                      m_scalePoints[i].y + 1));
        const int cx = (pixel.left + pixel.right) / 2, cy = (pixel.top + pixel.bottom) / 2;
        // A cross, black with a white edge, its centre on the pixel.
        dc.FillSolidRect(cx - 7, cy - 1, 15, 3, kWhite);
        dc.FillSolidRect(cx - 1, cy - 7, 3, 15, kWhite);
        // The black bars, 13 by 1, sit inside the white ones, 15 by 3, which leaves one white
        // pixel all round. Both white bars come first, as the second would otherwise cut through
        // the first black one.
        dc.FillSolidRect(cx - 6, cy, 13, 1, kBlack);
        dc.FillSolidRect(cx, cy - 6, 1, 13, kBlack);
    }
}

// The rectangle around the row's second point, empty when no row flashes. For a point at (100, 50)
// the plan area is (97, 48) to (102, 54). The 5 pixels are added after the mapping to client
// pixels, so the gap around the mark does not grow with the zoom.
CRect CViewerFrame::FlashRect() const {
    if (m_flashRow < 0) return CRect();
    const int x2 = m_nX2[m_flashRow], y2 = m_nY2[m_flashRow];
    const CRect mark = m_view.ClientRectOf(CRect(x2 - 3, y2 - 2, x2 + 2, y2 + 4));
    return CRect(mark.left - 5, mark.top - 5, mark.right + 5, mark.bottom + 5);
}

void CViewerFrame::PaintFlash(CDC& dc) {
    // Shown on the even ticks: on, off, on, ...
    if (m_flashRow < 0 || m_flashTicks % 2 != 0) return;
    // Three yellow pixels and one black use 4 of the 5 that FlashRect added, so one pixel stays
    // free between the ring and the mark.
    const CRect ring = FlashRect();
    Frame(dc, ring, 3, kHighlight);
    Frame(dc, CRect(ring.left + 3, ring.top + 3, ring.right - 3, ring.bottom - 3), 1, kBlack);
}
