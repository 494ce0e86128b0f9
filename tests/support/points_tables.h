// Two readings of one points file held together, for the test of the block
// reading and the fuzz target: every row's error, floors, buildings, cells
// and line, error vector and group, and the error vectors' figures from the
// sums, bit for bit.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "data/points_csv.h"

namespace points_tables_detail {

inline bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace points_tables_detail

// What differs between the two tables; empty when nothing does.
inline std::string TableDifference(const PointsTable& a, const PointsTable& b) {
    using points_tables_detail::SameBits;
    if (!SameBits(a.errors, b.errors)) return "the errors";
    if (a.hasFloors != b.hasFloors || a.floors.size() != b.floors.size()) return "the floors";
    for (std::size_t i = 0; i < a.floors.size(); ++i)
        if (a.floors[i].trueFloor != b.floors[i].trueFloor || a.floors[i].estimatedFloor != b.floors[i].estimatedFloor)
            return "the floors of row " + std::to_string(i);
    if (a.buildings.size() != b.buildings.size()) return "the buildings";
    for (std::size_t i = 0; i < a.buildings.size(); ++i)
        if (a.buildings[i].trueBuilding != b.buildings[i].trueBuilding ||
            a.buildings[i].estimatedBuilding != b.buildings[i].estimatedBuilding)
            return "the buildings of row " + std::to_string(i);
    if (a.cells.size() != b.cells.size()) return "the cells";
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const PointCells &x = a.cells[i], &y = b.cells[i];
        if (x.xTrue != y.xTrue || x.yTrue != y.yTrue || x.xEst != y.xEst || x.yEst != y.yEst || x.line != y.line)
            return "the cells or line of row " + std::to_string(i);
    }
    if (!SameBits(a.vectors.dx, b.vectors.dx) || !SameBits(a.vectors.dy, b.vectors.dy)) return "the error vectors";
    if (a.groups != b.groups || a.groupValues != b.groupValues) return "the groups";
    if (a.vectorSums.Rows() != b.vectorSums.Rows()) return "the rows of the vector sums";
    if (a.vectorSums.Rows() > 0) {
        const VectorFigures x = a.vectorSums.Figures(), y = b.vectorSums.Figures();
        const double xs[] = {x.biasX, x.biasY, x.covXX, x.covXY, x.covYY, x.ell95A, x.ell95Deg};
        const double ys[] = {y.biasX, y.biasY, y.covXX, y.covXY, y.covYY, y.ell95A, y.ell95Deg};
        for (std::size_t i = 0; i < sizeof xs / sizeof xs[0]; ++i)
            if (!SameBits(xs[i], ys[i])) return "the error vectors' figures from the sums";
    }
    return "";
}
