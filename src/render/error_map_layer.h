// The viewer's error map layer: the plan with the cells of the loaded rows
// multiplied in (render/error_map.h), held as a map surface that a repaint
// copies in place of the plan, with the classic layers over it. Made anew
// only when what it shows changes: the rows, the scale, the top, the
// floors, the plan, or whether the map is shown (without it the cells lie
// on white). Cells of 2 m with a scale, else of 20 pixels, coloured by the
// median of their rows' errors, shown from 3 rows, on the scale of the
// errors in colour.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/floors_file.h"
#include "data/plot_data.h"
#include "data/scale.h"
#include "render/error_map.h"
#include "render/plot_images.h"

// The plan's pixels, as a 32-bit picture.
PixelImage PlanPixels(PlotImages& images);

// The cell side for a scale: 2 m in whole pixels, or 20 pixels without one
// (or where 2 m come to less than a pixel).
int ViewerCellSide(const Scale& scale);

class ErrorMapLayer {
public:
    struct Sources {
        const PlotData& data;
        PlotImages& plan;
        Scale scale;                         // none: errors in pixels
        std::optional<double> errorMax;      // the scale's top, in the errors' unit
        const std::optional<std::vector<FloorPair>>* floors = nullptr;
    };

    // Makes the layer again when its sources have changed; false when there
    // is no room for it.
    bool Update(const Sources& sources);

    // The plan with the cells, and the mark, for the repaint.
    PlotImages& Images() { return m_images; }
    const ErrorMapCells& Cells() const { return m_cells; }
    bool InMetres() const { return m_scale.Has(); }

    // The shown cell holding the plan pixel, or null.
    const ErrorCell* CellAt(int planX, int planY) const { return m_cells.CellAt(planX, planY); }
    // Its tooltip: where it is, its rows and figures.
    std::string CellToolTip(const ErrorCell& cell) const;

private:
    bool m_made = false;
    std::vector<int> m_rows;  // x1, y1, x2, y2 of each row it was made from
    Scale m_scale;
    std::optional<double> m_errorMax;
    std::vector<int> m_floors;
    std::uint64_t m_planSerial = 0;
    bool m_mapShown = true;

    RowGroup m_group;
    ErrorMapCells m_cells;
    PlotImages m_images;
};
