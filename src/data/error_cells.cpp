/*
 * Groups result rows into square grid cells by their true point and computes one figure per group.
 * CellSideOfMetres gives the side, BinTruePoints collects row indices per cell, and CellsWithRows
 * drops sparse cells. GroupOf then turns a cell's indices into errors and floors, from which
 * CellFigureValue computes the figure. The indices refer to positions in `rows`, so the errors and
 * floors passed to GroupOf must be in that same order.
 */
#include "data/error_cells.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

std::optional<int> CellSideOfMetres(double metres, const Scale& scale) {
    if (!scale.Has()) return std::nullopt;
    const double pixels = std::floor(scale.Pixels(metres) + 0.5);
    // Written as a negated range test so that NaN is rejected too. A width of 2.5 pixels has
    // become 3 by now, and one of 0.4 has become 0 and yields nothing.
    if (!(pixels >= 1 && pixels <= double(std::numeric_limits<int>::max()))) return std::nullopt;
    return int(pixels);
}

std::int64_t CellOf(std::int64_t coordinate, int side) {
    const std::int64_t quotient = coordinate / side;
    // Integer division truncates towards zero, so negative coordinates need a correction: with
    // side 20, -1 gives quotient 0, and 0 > -1 lowers it to -1, while -20 divides evenly and stays
    // at -1.
    return quotient * side > coordinate ? quotient - 1 : quotient;
}

std::vector<ErrorCell> BinTruePoints(const std::vector<ResultRow>& rows, int side) {
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> cells;
    for (std::size_t i = 0; i < rows.size(); ++i)
        cells[{CellOf(rows[i].y1, side), CellOf(rows[i].x1, side)}].push_back(i);
    std::vector<ErrorCell> binned;
    binned.reserve(cells.size());
    for (auto& [key, members] : cells) binned.push_back({key.second, key.first, std::move(members)});
    return binned;
}

std::vector<ErrorCell> CellsWithRows(std::vector<ErrorCell> cells, std::size_t minRows) {
    cells.erase(std::remove_if(cells.begin(), cells.end(), [&](const ErrorCell& c) { return c.rows.size() < minRows; }),
                cells.end());
    return cells;
}

const std::array<CellFigureDefinition, 6> kCellFigures = {{
    {CellFigure::Median, "median", FigureUnit::Distance},
    {CellFigure::Mean, "mean", FigureUnit::Distance},
    {CellFigure::P75, "p75", FigureUnit::Distance},
    {CellFigure::Max, "max", FigureUnit::Distance},
    {CellFigure::FloorHit, "floor_hit", FigureUnit::Fraction},
    {CellFigure::Count, "count", FigureUnit::Count},
}};

const CellFigureDefinition& DefinitionOf(CellFigure figure) {
    // The result is dereferenced without a test for end(), so each CellFigure needs its entry in
    // kCellFigures; a new enumerator must be added there as well.
    return *std::find_if(kCellFigures.begin(), kCellFigures.end(),
                         [figure](const CellFigureDefinition& d) { return d.figure == figure; });
}

std::optional<CellFigure> CellFigureNamed(std::string_view name) {
    for (const CellFigureDefinition& d : kCellFigures)
        if (name == d.name) return d.figure;
    return std::nullopt;
}

std::string CellFigureNameList() {
    std::string list;
    for (const CellFigureDefinition& d : kCellFigures) list += (list.empty() ? "" : ", ") + std::string(d.name);
    return list;
}

RowGroup GroupOf(const std::vector<std::size_t>& rows, const std::vector<double>& errors,
                 const std::optional<std::vector<FloorPair>>& floors) {
    RowGroup group;
    group.errors.reserve(rows.size());
    for (std::size_t row : rows) group.errors.push_back(errors[row]);
    if (floors) {
        group.floors.emplace();
        group.floors->reserve(rows.size());
        for (std::size_t row : rows) group.floors->push_back((*floors)[row]);
    }
    return group;
}

std::optional<double> CellFigureValue(CellFigure figure, const RowGroup& group, PercentileMethod method) {
    const std::size_t n = group.errors.size();
    // Count comes before the test for an empty group, because no rows is a valid count of 0, while
    // the other figures have no value then.
    if (figure == CellFigure::Count) return double(n);
    if (n == 0) return std::nullopt;
    if (figure == CellFigure::FloorHit) {
        if (!group.floors) return std::nullopt;
        return FloorHitRate(*group.floors, n);
    }
    const ErrorSample sample(group.errors);
    const FigureInputs inputs{sample, method, nullptr, std::nullopt};
    switch (figure) {
    case CellFigure::Median: return Evaluate({FigureKind::Median}, inputs);
    case CellFigure::Mean: return Evaluate({FigureKind::Mean}, inputs);
    case CellFigure::P75: return Evaluate({FigureKind::Percentile, 75}, inputs);
    case CellFigure::Max: return Evaluate({FigureKind::Max}, inputs);
    // Both cases have returned above; they are listed so that the switch names each enumerator.
    case CellFigure::FloorHit:
    case CellFigure::Count: break;
    }
    return std::nullopt;
}
