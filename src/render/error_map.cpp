/*
 * Works out the cells of an error map and multiplies their colours into a picture of the plan.
 * MapCells bins the rows, gives each cell kept a value, chooses the top of the scale from the
 * figure's unit and turns the values into steps. PaintCellsOverPlan, CellAt and ScaleTopLabel then
 * work from that result alone, without the rows.
 */
#include "render/error_map.h"

#include <algorithm>
#include <cstdio>

#include "render/error_colours.h"

const ErrorCell* ErrorMapCells::CellAt(std::int64_t x, std::int64_t y) const {
    const std::int64_t column = CellOf(x, side), row = CellOf(y, side);
    const auto at = std::lower_bound(cells.begin(), cells.end(), std::pair{row, column},
                                     [](const ErrorCell& c, const std::pair<std::int64_t, std::int64_t>& key) {
                                         return std::pair{c.row, c.column} < key;
                                     });
    // The search stops at the first cell not before the key, which may be a later cell or the end,
    // so the match is checked. It relies on cells sorted by row, then column.
    return at != cells.end() && at->row == row && at->column == column ? &*at : nullptr;
}

ErrorMapCells MapCells(const std::vector<ResultRow>& rows, const RowGroup& group, const ErrorMapOptions& options) {
    ErrorMapCells map;
    map.side = options.cellSide;
    map.figure = options.figure;
    // A fewest of 0 is taken as 1.
    map.cells = CellsWithRows(BinTruePoints(rows, options.cellSide), std::max<std::size_t>(options.minRows, 1));
    for (const ErrorCell& cell : map.cells) {
        const std::optional<double> value =
            CellFigureValue(options.figure, GroupOf(cell.rows, group.errors, group.floors), options.method);
        // A cell without a figure gets 0 rather than being left out, because cells, values and
        // steps share one index.
        map.values.push_back(value.value_or(0));
    }
    switch (DefinitionOf(options.figure).unit) {
    // Taken from the rows' errors, not from the cells' values, so the colours keep their meaning
    // when the cell side changes.
    case FigureUnit::Distance: map.top = ScaleTop(group.errors, options.top); break;
    case FigureUnit::Fraction: map.top = 1; break;
    case FigureUnit::Count:
    case FigureUnit::Area:
    case FigureUnit::Angle:
        map.top = map.values.empty() ? 0 : *std::max_element(map.values.begin(), map.values.end());
        break;
    }
    for (double value : map.values) map.steps.push_back(ScaleStep(value, map.top));
    return map;
}

raster::Pixel StepPixel(int step) { return 0xFF000000u | ViridisRgb(step); }

namespace {

raster::Pixel Multiplied(raster::Pixel plan, raster::Pixel colour) {
    raster::Pixel out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t a = (plan >> shift) & 0xFF, b = (colour >> shift) & 0xFF;
        // Adding 127 rounds to nearest: white, 255, leaves the colour as it is, black stays 0, and
        // 128 with 100 gives 12927 / 255 = 50.
        out |= ((a * b + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

void PaintCellsOverPlan(PixelImage& plan, const ErrorMapCells& map) {
    for (std::size_t i = 0; i < map.cells.size(); ++i) {
        const ErrorCell& cell = map.cells[i];
        // Clipped in 64 bits to the plan. A cell wholly outside ends up with its right or bottom
        // edge not beyond its left or top, and the loops draw nothing.
        const std::int64_t left = std::max<std::int64_t>(cell.column * map.side, 0);
        const std::int64_t top = std::max<std::int64_t>(cell.row * map.side, 0);
        const std::int64_t right = std::min<std::int64_t>((cell.column + 1) * map.side, plan.width);
        const std::int64_t bottom = std::min<std::int64_t>((cell.row + 1) * map.side, plan.height);
        const raster::Pixel colour = StepPixel(map.steps[i]);
        for (std::int64_t y = top; y < bottom; ++y) {
            raster::Pixel* line = plan.pixels.data() + y * plan.width;
            for (std::int64_t x = left; x < right; ++x) line[x] = Multiplied(line[x], colour);
        }
    }
}

std::string ScaleTopLabel(const ErrorMapCells& map, const char* distanceUnit) {
    char text[48];
    switch (DefinitionOf(map.figure).unit) {
    case FigureUnit::Distance: std::snprintf(text, sizeof text, "%.3g %s", map.top, distanceUnit); break;
    case FigureUnit::Fraction:
    case FigureUnit::Area:
    case FigureUnit::Angle: std::snprintf(text, sizeof text, "%.3g", map.top); break;
    case FigureUnit::Count: std::snprintf(text, sizeof text, "%.0f rows", map.top); break;
    }
    return text;
}
