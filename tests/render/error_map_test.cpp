// The error map's content: the cells shown and their values, the scale of
// each kind of figure, and the cells over the plan, multiplied in so that a
// cell shows its colour exactly where the plan is white.
#include <gtest/gtest.h>

#include <vector>

#include "render/error_colours.h"
#include "render/error_map.h"

namespace {

constexpr raster::Pixel kWhite = raster::MakePixel(255, 255, 255);

// Errors 1..6 in cell (0, 0) of 10 pixels, 9 and 9 in cell (1, 0), one row
// in cell (-1, 0); floors right in half of the first cell.
struct Fixture {
    std::vector<ResultRow> rows;
    RowGroup group;
    Fixture() {
        const int firstX[] = {0, 1, 2, 3, 4, 9};
        for (int i = 0; i < 6; ++i) rows.push_back({firstX[i], 5, 0, 0, 0});
        rows.push_back({10, 0, 0, 0, 0});
        rows.push_back({19, 9, 0, 0, 0});
        rows.push_back({-1, 9, 0, 0, 0});
        group.errors = {1, 2, 3, 4, 5, 6, 9, 9, 40};
        group.floors = std::vector<FloorPair>{{0, 0}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}};
    }
};

ErrorMapOptions Options(CellFigure figure, std::size_t minRows = 2) {
    ErrorMapOptions options;
    options.cellSide = 10;
    options.minRows = minRows;
    options.figure = figure;
    return options;
}

TEST(ErrorMap, CellsTheirValuesAndTheScaleOfEachKindOfFigure) {
    const Fixture f;
    const ErrorMapCells median = MapCells(f.rows, f.group, Options(CellFigure::Median));
    ASSERT_EQ(median.cells.size(), 2u);  // the lone row's cell is left clear
    EXPECT_EQ(median.values, (std::vector<double>{3.5, 9}));
    // The errors in colour's scale: the 95th percentile of every row's error.
    EXPECT_DOUBLE_EQ(median.top, ScaleTop(f.group.errors, std::nullopt));
    EXPECT_EQ(median.steps, (std::vector<int>{ScaleStep(3.5, median.top), ScaleStep(9, median.top)}));

    ErrorMapOptions given = Options(CellFigure::Max);
    given.top = 6;
    const ErrorMapCells max = MapCells(f.rows, f.group, given);
    EXPECT_EQ(max.top, 6);
    EXPECT_EQ(max.steps, (std::vector<int>{255, 255}));

    const ErrorMapCells hits = MapCells(f.rows, f.group, Options(CellFigure::FloorHit));
    EXPECT_EQ(hits.top, 1);
    EXPECT_EQ(hits.values, (std::vector<double>{0.5, 1}));
    const ErrorMapCells count = MapCells(f.rows, f.group, Options(CellFigure::Count, 1));
    EXPECT_EQ(count.values, (std::vector<double>{1, 6, 2}));
    EXPECT_EQ(count.top, 6);
    EXPECT_EQ(ScaleTopLabel(count, "m"), "6 rows");
    EXPECT_EQ(ScaleTopLabel(max, "m"), "6 m");
    EXPECT_EQ(ScaleTopLabel(hits, "px"), "1");
}

TEST(ErrorMap, TheCellAtAPixel) {
    const Fixture f;
    const ErrorMapCells map = MapCells(f.rows, f.group, Options(CellFigure::Count, 1));
    for (auto [x, y, column] : {std::tuple{0, 0, 0}, {9, 9, 0}, {10, 0, 1}, {-1, 3, -1}, {-10, 9, -1}}) {
        const ErrorCell* cell = map.CellAt(x, y);
        ASSERT_NE(cell, nullptr) << x << "," << y;
        EXPECT_EQ(cell->column, column);
        EXPECT_EQ(cell->row, 0);
    }
    EXPECT_EQ(map.CellAt(20, 0), nullptr);
    EXPECT_EQ(map.CellAt(5, 10), nullptr);
    EXPECT_EQ(map.CellAt(-11, 0), nullptr);
}

TEST(ErrorMap, CellsAreMultipliedIntoThePlan) {
    const Fixture f;
    const ErrorMapCells map = MapCells(f.rows, f.group, Options(CellFigure::Count, 1));
    PixelImage plan{15, 12, std::vector<raster::Pixel>(15 * 12, kWhite)};
    const raster::Pixel grey = raster::MakePixel(128, 128, 128), black = raster::MakePixel(0, 0, 0);
    plan.pixels[3 * 15 + 3] = black;
    plan.pixels[4 * 15 + 4] = grey;
    PaintCellsOverPlan(plan, map);
    const raster::Pixel first = StepPixel(map.steps[1]), second = StepPixel(map.steps[2]);
    EXPECT_EQ(plan.At(0, 0), first);
    EXPECT_EQ(plan.At(9, 9), first);
    EXPECT_EQ(plan.At(3, 3), black);
    const auto half = [](raster::Pixel c, int shift) { return (((c >> shift) & 0xFF) * 128 + 127) / 255; };
    EXPECT_EQ(plan.At(4, 4), raster::MakePixel(int(half(first, 16)), int(half(first, 8)), int(half(first, 0))));
    EXPECT_EQ(plan.At(10, 0), second);
    EXPECT_EQ(plan.At(14, 9), second);  // the cell cut at the plan's edge
    EXPECT_EQ(plan.At(0, 10), kWhite);  // below the cells
    EXPECT_EQ(plan.At(14, 11), kWhite);
}

}  // namespace
