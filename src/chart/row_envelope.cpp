/*
 * Turns rows of errors into the points, bars and crosses to paint, in chart units. When the rows
 * outnumber the plot's width, one pass gathers them by pixel column for the line and bars and a
 * second thins the crosses; otherwise each finite row gets its own point. Both passes rely on x
 * growing with the row number, so they keep just one column open at a time.
 */
#include "chart/row_envelope.h"

#include <algorithm>
#include <cmath>

namespace chart {
namespace {

// Rows past the end of the flags count as being on the right floor.
bool OnWrongFloor(const std::vector<bool>& wrongFloor, std::size_t row) {
    return row < wrongFloor.size() && wrongFloor[row];
}

// The rows of one pixel column so far, by their index.
struct Column {
    double index = 0;
    std::size_t first = 0, lowest = 0, highest = 0, last = 0;
    bool empty = true;
};

void Flush(const Column& column, const std::vector<double>& values, const ChartLayout& layout, RowShapes& shapes) {
    if (column.empty) return;
    std::size_t rows[] = {column.first, column.lowest, column.highest, column.last};
    // Sorting puts the rows back in drawing order and repeats side by side: first and highest 10,
    // lowest 12, last 14 give the points 10, 12, 14.
    std::sort(std::begin(rows), std::end(rows));
    for (std::size_t i = 0; i < 4; ++i)
        if (i == 0 || rows[i] != rows[i - 1]) shapes.line.push_back({layout.X(double(rows[i] + 1)), layout.Y(values[rows[i]])});
    // Centred on the pixel column. The highest value is the top, as y grows downwards.
    shapes.bars.push_back({column.index + 0.5, layout.Y(values[column.highest]), layout.Y(values[column.lowest])});
}

void Enveloped(const std::vector<double>& values, const ChartLayout& layout, RowShapes& shapes) {
    Column column;
    for (std::size_t row = 0; row < values.size(); ++row) {
        const double v = values[row];
        // A skipped row leaves no gap: the line joins its neighbours.
        if (!std::isfinite(v)) continue;
        const double index = std::floor(layout.X(double(row + 1)));
        if (column.empty || index != column.index) {
            Flush(column, values, layout, shapes);
            column = {index, row, row, row, row, false};
            continue;
        }
        // Strict comparisons, so among equal values the earliest row stays.
        if (v < values[column.lowest]) column.lowest = row;
        if (v > values[column.highest]) column.highest = row;
        column.last = row;
    }
    // The last column has no successor to flush it; with no finite row it is still empty and adds
    // nothing.
    Flush(column, values, layout, shapes);
}

// One cross per cell; the rows come in order across, so one column of
// cells is open at a time.
void SparseCrosses(const std::vector<double>& values, const std::vector<bool>& wrongFloor, const ChartLayout& layout,
                   RowShapes& shapes) {
    // No real column equals this, so the first cross opens one.
    double openColumn = -HUGE_VAL;
    // The spare cells hold points above and below the plot: a height of 450 gives 103 cells, with
    // 0 for above and 102 for below.
    std::vector<bool> taken(std::size_t((layout.bottom - layout.top) / kCrossCell) + 3);
    for (std::size_t row = 0; row < values.size() && row < wrongFloor.size(); ++row) {
        if (!wrongFloor[row] || !std::isfinite(values[row])) continue;
        const Point p{layout.X(double(row + 1)), layout.Y(values[row])};
        const double column = std::floor(p.x / kCrossCell);
        if (column != openColumn) {
            std::fill(taken.begin(), taken.end(), false);
            openColumn = column;
        }
        const double cell = std::floor((p.y - layout.top) / kCrossCell) + 1;
        // Points further out share the edge cells, which keeps the index in range.
        const std::size_t at = std::size_t(std::clamp(cell, 0.0, double(taken.size() - 1)));
        if (taken[at]) continue;
        taken[at] = true;
        shapes.crosses.push_back(p);
    }
}

}  // namespace

RowShapes RowShapesOf(const std::vector<double>& values, const std::vector<bool>& wrongFloor,
                      const ChartLayout& layout) {
    RowShapes shapes;
    // Rows without a finite error count too. At a width of 600, 600 rows are drawn singly and 601
    // go by column.
    if (double(values.size()) > layout.right - layout.left) {
        Enveloped(values, layout, shapes);
        SparseCrosses(values, wrongFloor, layout, shapes);
        return shapes;
    }
    for (std::size_t row = 0; row < values.size(); ++row) {
        if (!std::isfinite(values[row])) continue;
        const Point p{layout.X(double(row + 1)), layout.Y(values[row])};
        shapes.line.push_back(p);
        if (OnWrongFloor(wrongFloor, row)) shapes.crosses.push_back(p);
    }
    shapes.dots = shapes.line;
    return shapes;
}

}  // namespace chart
