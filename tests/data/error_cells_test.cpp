// The error map's grid: cells by floor division from the plan's top-left
// pixel (edges to the right and below, negative coordinates rounded down),
// held against the definition on generated rows; the cell figures over a
// cell's rows.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "data/error_cells.h"
#include "support/case_name.h"

namespace {

// One row of the table: cell is coordinate / side rounded towards minus infinity.
struct CellCase {
    std::string name;
    std::int64_t coordinate;
    int side;
    std::int64_t cell;
};

class CellOfTable : public testing::TestWithParam<CellCase> {};

// C++ division rounds towards zero, which would put -1 / 20 in cell 0 and make that cell reach
// from -19 to 19. Only a floor keeps every cell the same width across the origin.
TEST_P(CellOfTable, IsTheFloorOfTheQuotient) { EXPECT_EQ(CellOf(GetParam().coordinate, GetParam().side), GetParam().cell); }

INSTANTIATE_TEST_SUITE_P(Coordinates, CellOfTable,
                         testing::Values(CellCase{"Origin", 0, 20, 0}, CellCase{"LastPixelOfTheFirstCell", 19, 20, 0},
                                         CellCase{"EdgeGoesToTheCellAfter", 20, 20, 1},
                                         CellCase{"OneLeftOfThePlan", -1, 20, -1},
                                         CellCase{"EdgeLeftOfThePlan", -20, 20, -1},
                                         CellCase{"PastTheEdgeLeftOfThePlan", -21, 20, -2},
                                         CellCase{"OnePixelCells", -7, 1, -7},
                                         CellCase{"IntMin", INT_MIN, 7, -306783379},
                                         CellCase{"IntMax", INT_MAX, 7, 306783378},
                                         CellCase{"CellsWiderThanTheRange", INT_MIN, INT_MAX, -2}),
                         CaseNamed());

TEST(ErrorCells, BinningOfGeneratedRowsHoldsToTheDefinition) {
    std::mt19937 random(7);
    for (const int side : {1, 3, 20, 41}) {
        // Coordinates reach from cell -3 to cell 12, the last entered only by 12 * side itself.
        // That is at most 256 cells for 600 rows, so many cells hold several rows and the order
        // inside a cell is put to the test.
        std::uniform_int_distribution<int> coordinate(-3 * side, 12 * side);
        std::vector<ResultRow> rows;
        for (int i = 0; i < 600; ++i) rows.push_back({coordinate(random), coordinate(random), 0, 0, 0});
        // Points on the edges themselves, on both sides of the origin.
        for (int k = -2; k <= 3; ++k) rows.push_back({k * side, -k * side, 0, 0, 0});
        // The checks below need no second binning to compare with: they test each cell's bounds,
        // the order of cells and rows, and that every row is found once.
        const std::vector<ErrorCell> cells = BinTruePoints(rows, side);

        std::vector<int> seen(rows.size(), 0);
        std::set<std::pair<std::int64_t, std::int64_t>> keys;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const ErrorCell& cell = cells[c];
            // A cell exists only where a row fell; empty squares of the grid are not listed.
            ASSERT_FALSE(cell.rows.empty());
            EXPECT_TRUE(keys.insert({cell.row, cell.column}).second) << "a cell twice";
            if (c > 0) {
                // Cells come sorted by row, then by column within a row.
                EXPECT_LT(std::make_pair(cells[c - 1].row, cells[c - 1].column), std::make_pair(cell.row, cell.column));
            }
            for (std::size_t i = 0; i < cell.rows.size(); ++i) {
                // A cell holds indices into the rows given, not copies, so the indices are valid
                // only for that same vector.
                const ResultRow& r = rows[cell.rows[i]];
                // The cell's pixels: side * column <= x < side * (column + 1).
                EXPECT_LE(side * cell.column, r.x1);
                EXPECT_LT(r.x1, side * (cell.column + 1));
                EXPECT_LE(side * cell.row, r.y1);
                EXPECT_LT(r.y1, side * (cell.row + 1));
                if (i > 0) {
                    // Within a cell the indices rise, which keeps the rows in file order.
                    EXPECT_LT(cell.rows[i - 1], cell.rows[i]);
                }
                ++seen[cell.rows[i]];
            }
        }
        // A count of 0 would be a row lost, 2 a row put in two cells.
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(seen[i], 1) << "row " << i << " side " << side;
    }
}

TEST(ErrorCells, OnlyCellsWithEnoughRowsAreShown) {
    // With side 10 the first three points share cell (0, 0), x = 10 opens column 1 and x = -1
    // column -1. The cell with exactly three rows passes the minimum of 3, so the limit is
    // inclusive.
    const std::vector<ResultRow> rows = {{0, 0, 0, 0, 0}, {5, 5, 0, 0, 0}, {9, 9, 0, 0, 0}, {10, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}};
    const std::vector<ErrorCell> shown = CellsWithRows(BinTruePoints(rows, 10), 3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].column, 0);
    EXPECT_EQ(shown[0].row, 0);
    EXPECT_EQ(shown[0].rows, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(CellsWithRows(BinTruePoints(rows, 10), 1).size(), 3u);
}

// An empty side means that the length gives no usable cell.
struct SideCase {
    std::string name;
    double metres, pixelsPerMetre;
    std::optional<int> side;
};

class CellSideTable : public testing::TestWithParam<SideCase> {};

TEST_P(CellSideTable, IsTheNearestWholePixel) {
    EXPECT_EQ(CellSideOfMetres(GetParam().metres, Scale::FromPixelsPerMetre(GetParam().pixelsPerMetre)), GetParam().side);
}

// The product of the two numbers is rounded to the nearest pixel, halves up: 2 * 12.3 = 24.6 gives
// 25, 0.5 * 41 = 20.5 gives 21. A product of 0.2 would round to a cell of no width, and 2e10 does
// not fit an int, so both give no side.
INSTANTIATE_TEST_SUITE_P(Sides, CellSideTable,
                         testing::Values(SideCase{"TwoMetresAtTwenty", 2, 20, 40}, SideCase{"RoundedDown", 2, 12.3, 25},
                                         SideCase{"HalfRoundedUp", 0.5, 41, 21}, SideCase{"OnePixel", 0.5, 1.2, 1},
                                         SideCase{"UnderOnePixel", 0.01, 20, std::nullopt},
                                         SideCase{"BeyondThirtyTwoBits", 1e9, 20, std::nullopt},
                                         SideCase{"NotANumber", std::nan(""), 20, std::nullopt},
                                         SideCase{"NoScale", 2, 0, std::nullopt}),
                         CaseNamed());

TEST(ErrorCells, FiguresOverACellsRows) {
    // Errors 1, 2, 4, 7 (the README's worked example) in rows 1, 3, 4, 6 of
    // a file, two of them on the right floor.
    const std::vector<double> errors = {9, 1, 9, 2, 4, 9, 7};
    // Of the rows chosen, 1 and 4 have equal floors and 3 and 6 do not, hence a hit share of 0.5.
    // The rows left out carry error 9 and equal floors, so taking one by mistake would change the
    // results.
    const std::vector<FloorPair> floors = {{0, 0}, {1, 1}, {0, 0}, {1, 2}, {2, 2}, {0, 0}, {3, 0}};
    const RowGroup group = GroupOf({1, 3, 4, 6}, errors, floors);
    EXPECT_EQ(group.errors, (std::vector<double>{1, 2, 4, 7}));
    struct Expected {
        CellFigure figure;
        PercentileMethod method;
        double value;
    };
    // For 1, 2, 4, 7 the linear p75 sits at 0.75 * 3 = 2.25, a quarter of the way from 4 to 7:
    // 4.75. Hazen's position is 4 * 0.75 + 0.5 = 3.5, halfway: 5.5. The inverted CDF takes a value
    // of the data, 2, where linear gives 3. The results are exact in binary, so EXPECT_EQ can
    // compare them.
    for (const Expected& e : {Expected{CellFigure::Median, PercentileMethod::Linear, 3},
                              Expected{CellFigure::Median, PercentileMethod::InvertedCdf, 2},
                              Expected{CellFigure::P75, PercentileMethod::Linear, 4.75},
                              Expected{CellFigure::P75, PercentileMethod::Hazen, 5.5},
                              Expected{CellFigure::Mean, PercentileMethod::Linear, 3.5},
                              Expected{CellFigure::Max, PercentileMethod::Linear, 7},
                              Expected{CellFigure::FloorHit, PercentileMethod::Linear, 0.5},
                              Expected{CellFigure::Count, PercentileMethod::Linear, 4}})
        EXPECT_EQ(CellFigureValue(e.figure, group, e.method), e.value)
            << DefinitionOf(e.figure).name << " by " << MethodName(e.method);
    // Without floors the hit share is unknown and has no value, rather than being 0.
    EXPECT_EQ(CellFigureValue(CellFigure::FloorHit, GroupOf({1, 3}, errors, std::nullopt), PercentileMethod::Linear),
              std::nullopt);
    // A median over no rows has no value either.
    EXPECT_EQ(CellFigureValue(CellFigure::Median, GroupOf({}, errors, floors), PercentileMethod::Linear), std::nullopt);
}

TEST(ErrorCells, FiguresAreNamedOnce) {
    // Looking up each name must lead back to its own figure, which fails if two figures share a
    // name.
    for (const CellFigureDefinition& d : kCellFigures) EXPECT_EQ(CellFigureNamed(d.name), d.figure);
    EXPECT_EQ(CellFigureNamed("p90"), std::nullopt);
    EXPECT_EQ(CellFigureNameList(), "median, mean, p75, max, floor_hit, count");
}

}  // namespace
