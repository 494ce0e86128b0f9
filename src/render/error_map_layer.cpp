/*
 * Keeps a ready-made picture of the plan with the error cells over it. ErrorMapLayer::Update
 * compares its sources with those of the last picture and, when they differ, goes from rows to
 * errors, to cells, to painted pixels, to a map surface in m_images. CellToolTip reads the errors
 * and floors that Update left behind, so its cell should come from the current Cells().
 */
#include "render/error_map_layer.h"

#include <cstdio>

#include "render/headless_render.h"

PixelImage PlanPixels(PlotImages& images) {
    return RenderClient(images.MapWidth(), images.MapHeight(), [&](CDC& dc) {
        dc.BitBlt(0, 0, images.MapWidth(), images.MapHeight(), &images.m_dcMap, 0, 0, SRCCOPY);
    });
}

int ViewerCellSide(const Scale& scale) {
    if (!scale.Has()) return kDefaultCellPixels;
    // Falls back to the default pixels when no side can be had from the scale.
    return CellSideOfMetres(kDefaultCellMetres, scale).value_or(kDefaultCellPixels);
}

bool ErrorMapLayer::Update(const Sources& s) {
    std::vector<int> rows;
    for (int i = 0; i < PlotData::kMaxRows && s.data.m_nX1[i] != PlotData::kEnd; ++i)
        rows.insert(rows.end(), {s.data.m_nX1[i], s.data.m_nY1[i], s.data.m_nX2[i], s.data.m_nY2[i]});
    std::vector<int> floors;  // true, estimated, of each row; empty without floors
    if (s.floors && *s.floors)
        for (const FloorPair& f : **s.floors) floors.insert(floors.end(), {f.trueFloor, f.estimatedFloor});
    // The serial stands for the plan's bitmap, which saves comparing pixels; 0 means there is
    // none.
    const std::uint64_t serial = s.plan.m_bmpMap.GetBitmap() ? s.plan.m_bmpMap.GetBitmap()->serial : 0;
    if (m_made && rows == m_rows && s.scale == m_scale && s.errorMax == m_errorMax &&
        floors == m_floors && serial == m_planSerial && s.data.m_bShowMap == m_mapShown)
        return true;
    // Cleared before the work starts: if a later step fails, the stored sources already match, and
    // only this flag makes the next call try again.
    m_made = false;
    m_rows = std::move(rows);
    m_scale = s.scale;
    m_errorMax = s.errorMax;
    m_floors = floors;
    m_planSerial = serial;
    m_mapShown = s.data.m_bShowMap;

    const std::vector<ResultRow> shown = ShownRows(s.data);
    m_group.errors.clear();
    // InMetres() reads m_scale, so the new scale must be stored before this loop.
    for (const ResultRow& row : shown) m_group.errors.push_back(InMetres() ? m_scale.Metres(row.distance) : row.distance);
    m_group.floors.reset();
    // Floors are used only when there is one for each row shown; surplus ones are cut off so that
    // both lists have the same length. With too few, the group has none.
    if (s.floors && *s.floors && (*s.floors)->size() >= shown.size())
        m_group.floors = std::vector<FloorPair>((*s.floors)->begin(), (*s.floors)->begin() + std::ptrdiff_t(shown.size()));
    ErrorMapOptions options;
    options.cellSide = ViewerCellSide(m_scale);
    options.top = m_errorMax;
    m_cells = MapCells(shown, m_group, options);

    PixelImage plan = PlanPixels(s.plan);
    // Multiplying over white gives each cell its exact colour, so the same painting serves without
    // the map.
    if (!m_mapShown) std::fill(plan.pixels.begin(), plan.pixels.end(), 0xFFFFFFFFu);
    PaintCellsOverPlan(plan, m_cells);
    if (!m_images.m_bmpMark.GetBitmap() && !m_images.LoadBuiltIn()) return false;
    m_made = m_images.UseMap(std::move(plan));
    return m_made;
}

std::string ErrorMapLayer::CellToolTip(const ErrorCell& cell) const {
    const RowGroup group = GroupOf(cell.rows, m_group.errors, m_group.floors);
    const char* unit = InMetres() ? "m" : "px";
    const auto value = [&](CellFigure figure) { return CellFigureValue(figure, group, PercentileMethod::Linear).value_or(0); };
    char text[320];
    int n = std::snprintf(text, sizeof text,
                          "Cell column %lld, row %lld: %zu rows\nmedian %.3f %s, mean %.3f %s\np75 %.3f %s, max %.3f %s",
                          (long long)cell.column, (long long)cell.row, cell.rows.size(), value(CellFigure::Median), unit,
                          value(CellFigure::Mean), unit, value(CellFigure::P75), unit, value(CellFigure::Max), unit);
    if (group.floors)
        std::snprintf(text + n, sizeof text - std::size_t(n), "\nfloor_hit %.3f", value(CellFigure::FloorHit));
    return text;
}
