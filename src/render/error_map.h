// The error map's content, worked out once from a file's rows: the cells
// shown (those holding at least the fewest rows asked), each with the value
// of its figure and its colour on the scale, and the scale itself. Distance
// figures share the scale of the errors in colour: 0 to the 95th percentile
// of every row's error, or to the top given; floor_hit goes from 0 to 1 and
// count from 0 to the fullest cell shown. Both quivale-plot's error map and
// the viewer's layer draw from this, the cells over the plan by the one
// composition below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/error_cells.h"
#include "platform/raster/pixel_image.h"

struct ErrorMapOptions {
    int cellSide = kDefaultCellPixels;
    std::size_t minRows = kDefaultMinRows;
    CellFigure figure = CellFigure::Median;
    PercentileMethod method = PercentileMethod::Linear;
    std::optional<double> top;  // for distance figures, in the errors' unit
};

struct ErrorMapCells {
    int side = kDefaultCellPixels;
    CellFigure figure = CellFigure::Median;
    double top = 0;                // the scale runs from 0 to this
    std::vector<ErrorCell> cells;  // the cells shown, by row, then column
    std::vector<double> values;    // each cell's figure
    std::vector<int> steps;        // each cell's colour step

    // The shown cell holding plan pixel (x, y), or null.
    const ErrorCell* CellAt(std::int64_t x, std::int64_t y) const;
    std::size_t IndexOf(const ErrorCell& cell) const { return std::size_t(&cell - cells.data()); }
};

// `rows` in plan pixels; `group` their errors in the unit to show (metres
// with a scale, else pixels) and their floors. floor_hit needs floors.
ErrorMapCells MapCells(const std::vector<ResultRow>& rows, const RowGroup& group, const ErrorMapOptions& options);

// The pixel colour of a step, as the viewer's errors in colour give it.
raster::Pixel StepPixel(int step);

// The plan with the cells over it, multiplied in: where the plan is white a
// cell shows exactly its colour, and the plan's lines and text stay as dark
// as they were. Cells are clipped to the plan.
void PaintCellsOverPlan(PixelImage& plan, const ErrorMapCells& cells);

// The scale's top as the legend labels it: "1.47 m", "12 rows", "1".
std::string ScaleTopLabel(const ErrorMapCells& cells, const char* distanceUnit);
