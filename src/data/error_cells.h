// The error map's grid: square cells of a whole number of plan pixels,
// starting at the plan's top-left pixel. A true point (x, y) lies in cell
// column floor(x / side) and row floor(y / side), so a point on a cell's
// edge belongs to the cell to its right and below, as a pixel on the edge
// does; left of and above the plan the cells go on (column -1 and so on).
// Each cell holds the rows whose true point lies in it; its figure is one of
// a few, over those rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/error_stats.h"
#include "data/floors_file.h"
#include "data/metric_set.h"
#include "data/scale.h"

// The grid's defaults: with a scale, cells of 2 m rounded to whole pixels;
// without, of 20 pixels. A cell is shown when it holds at least 3 rows.
constexpr double kDefaultCellMetres = 2;
constexpr int kDefaultCellPixels = 20;
constexpr int kDefaultMinRows = 3;

// The side in whole pixels of a cell `metres` wide at a scale, rounded to
// the nearest (halves up); nothing when that is under one pixel or beyond
// 32 bits.
std::optional<int> CellSideOfMetres(double metres, const Scale& scale);

// floor(coordinate / side), for negative coordinates too; side > 0.
std::int64_t CellOf(std::int64_t coordinate, int side);

struct ErrorCell {
    std::int64_t column = 0;
    std::int64_t row = 0;
    std::vector<std::size_t> rows;  // the rows whose true point lies in it, ascending
};

// The cells that hold at least one of `rows`, ordered by row, then column.
std::vector<ErrorCell> BinTruePoints(const std::vector<ResultRow>& rows, int side);

// The cells of `cells` with at least `minRows` rows.
std::vector<ErrorCell> CellsWithRows(std::vector<ErrorCell> cells, std::size_t minRows);

// What a cell is coloured by (--cell-figure).
enum class CellFigure { Median, Mean, P75, Max, FloorHit, Count };

struct CellFigureDefinition {
    CellFigure figure;
    const char* name;
    FigureUnit unit;
};

extern const std::array<CellFigureDefinition, 6> kCellFigures;
const CellFigureDefinition& DefinitionOf(CellFigure figure);
std::optional<CellFigure> CellFigureNamed(std::string_view name);
// "median, mean, p75, max, floor_hit, count"
std::string CellFigureNameList();

// The rows of one group (a cell, a zone): their errors in the input's unit
// and, where known, their floors, in row order.
struct RowGroup {
    std::vector<double> errors;
    std::optional<std::vector<FloorPair>> floors;
};
RowGroup GroupOf(const std::vector<std::size_t>& rows, const std::vector<double>& errors,
                 const std::optional<std::vector<FloorPair>>& floors);

// The cell figure over a group: a distance in its errors' unit, a fraction
// or a count; nothing for a group without rows, or floor_hit without floors.
// The median and p75 are percentiles by `method`.
std::optional<double> CellFigureValue(CellFigure figure, const RowGroup& group, PercentileMethod method);
