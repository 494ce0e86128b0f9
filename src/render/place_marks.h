// Where the building's places show on the plot: the zones' outlines and a
// cross on each estimate that lies in a wall, drawn over the plot in client
// pixels through the view (at 1:1 the plan's own pixels), one pixel wide at
// every zoom.
#pragma once

#include <vector>

#include "data/plot_data.h"
#include "data/walls.h"
#include "data/zones.h"
#include "platform/gdi.h"
#include "render/plot_view.h"

// A view of the plan at 1:1, for a client area of the plan's size.
PlotView OneToOneView(int width, int height);

// Each ring closed, in the zones' colour.
void PaintZoneOutlines(CDC& dc, const std::vector<Zone>& zones, const PlotView& view);

// The estimates of the rows shown that lie in a wall, found again only when
// the rows or the walls change.
class WallMarks {
public:
    const std::vector<raster::Point>& InWalls(const PlotData& data, const WallMask& walls);

private:
    const WallMask* m_walls = nullptr;
    std::vector<int> m_rows;
    std::vector<raster::Point> m_inWalls;
};

// A black cross with a white edge centred on each estimate's pixel.
void PaintWallMarks(CDC& dc, const std::vector<raster::Point>& estimates, const PlotView& view);
