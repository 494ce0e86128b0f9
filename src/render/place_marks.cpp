/*
 * Draws zone outlines and crosses for estimates in walls, with positions passed through a PlotView
 * so that they follow the zoom. WallMarks::InWalls picks the estimates, and PaintWallMarks draws
 * the list it is given. Both painters put the device context's former pen back before their own
 * pens are destroyed.
 */
#include "render/place_marks.h"

#include "data/error_stats.h"

namespace {

// The zones' colour: the error map's outlines', Okabe-Ito vermillion.
constexpr COLORREF kZoneColour = RGB(213, 94, 0);

CRect PixelOnClient(const PlotView& view, int x, int y) { return view.ClientRectOf(CRect(x, y, x + 1, y + 1)); }

}  // namespace

PlotView OneToOneView(int width, int height) {
    PlotView view;
    view.SetPlanSize(width, height);
    view.SetClientSize(width, height);
    return view;
}

void PaintZoneOutlines(CDC& dc, const std::vector<Zone>& zones, const PlotView& view) {
    CPen pen(PS_SOLID, 1, kZoneColour);
    CPen* old = dc.SelectObject(&pen);
    for (const Zone& zone : zones)
        for (const auto& ring : zone.rings) {
            const CRect first = PixelOnClient(view, ring.front().x, ring.front().y);
            dc.MoveTo(first.left, first.top);
            // Running up to and including size() closes the ring: with four corners the lines go
            // to 1, 2, 3 and then 0.
            for (std::size_t i = 1; i <= ring.size(); ++i) {
                const ZoneCorner& corner = ring[i % ring.size()];
                const CRect at = PixelOnClient(view, corner.x, corner.y);
                dc.LineTo(at.left, at.top);
            }
        }
    dc.SelectObject(old);
}

const std::vector<raster::Point>& WallMarks::InWalls(const PlotData& data, const WallMask& walls) {
    std::vector<int> rows;
    for (int i = 0; i < PlotData::kMaxRows && data.m_nX1[i] != PlotData::kEnd; ++i)
        rows.insert(rows.end(), {data.m_nX2[i], data.m_nY2[i]});
    if (&walls == m_walls && rows == m_rows) return m_inWalls;
    m_walls = &walls;
    m_rows = std::move(rows);
    m_inWalls.clear();
    for (std::size_t i = 0; i < m_rows.size(); i += 2)
        if (walls.IsWall(m_rows[i], m_rows[i + 1])) m_inWalls.push_back({m_rows[i], m_rows[i + 1]});
    return m_inWalls;
}

void PaintWallMarks(CDC& dc, const std::vector<raster::Point>& estimates, const PlotView& view) {
    CPen edge(PS_SOLID, 3, RGB(255, 255, 255)), cross(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&edge);
    // The white edges of all marks go down before the black crosses, so one mark's edge cannot
    // cover a neighbour's cross.
    for (CPen* pen : {&edge, &cross}) {
        dc.SelectObject(pen);
        for (const raster::Point& p : estimates) {
            const CRect pixel = PixelOnClient(view, p.x, p.y);
            const int cx = (pixel.left + pixel.right) / 2, cy = (pixel.top + pixel.bottom) / 2;
            dc.MoveTo(cx - 4, cy - 4);
            // LineTo leaves out its end pixel, so +5 draws as far as +4 and each arm is nine
            // pixels long, even about the centre.
            dc.LineTo(cx + 5, cy + 5);
            dc.MoveTo(cx - 4, cy + 4);
            dc.LineTo(cx + 5, cy - 5);
        }
    }
    dc.SelectObject(old);
}
