// The error plot past one row per pixel column: each column covers the
// heights its rows cover, the columns join as the rows do, and the crosses
// of the wrong floors leave no row without a cross nearby.
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/row_envelope.h"
#include "chart_reading.h"

namespace {

using chart::Point;

struct Span {
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    void Take(double y) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

std::vector<double> Errors(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::gamma_distribution<double> gamma(2, 1);
    std::vector<double> values(n);
    for (double& v : values) v = gamma(random);
    values[n / 3] = std::nan("");  // left out, keeps its row number
    return values;
}

// The heights each column covers, by the rows and by the drawing's line.
TEST(RowEnvelope, EachColumnCoversTheHeightsOfItsRows) {
    const std::vector<double> values = Errors(50000, 1);
    const ChartLayout layout = LayOutErrorPlot({{"run", values, {}}});
    const chart::RowShapes shapes = chart::RowShapesOf(values, {}, layout);
    std::map<int, Span> rows, drawn;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (std::isfinite(values[i])) rows[int(std::floor(layout.X(double(i + 1))))].Take(layout.Y(values[i]));
    for (const Point& p : shapes.line) drawn[int(std::floor(p.x))].Take(p.y);
    ASSERT_EQ(drawn.size(), rows.size());
    for (const auto& [column, span] : rows) {
        EXPECT_EQ(drawn[column].top, span.top) << "column " << column;
        EXPECT_EQ(drawn[column].bottom, span.bottom) << "column " << column;
    }
    EXPECT_LE(shapes.line.size(), 4 * rows.size());
    ASSERT_EQ(shapes.bars.size(), rows.size());
    for (const chart::ColumnBar& bar : shapes.bars) {
        const Span& span = rows[int(std::floor(bar.x))];
        EXPECT_EQ(bar.top, span.top);
        EXPECT_EQ(bar.bottom, span.bottom);
    }
    EXPECT_TRUE(shapes.dots.empty());
}

// The line runs through the rows in order: between two columns it joins the
// last row of one to the first row of the next, as the line of every row does.
TEST(RowEnvelope, ColumnsJoinAtTheirFirstAndLastRows) {
    const std::vector<double> values = Errors(5000, 2);
    const ChartLayout layout = LayOutErrorPlot({{"run", values, {}}});
    const chart::RowShapes shapes = chart::RowShapesOf(values, {}, layout);
    std::vector<Point> every;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (std::isfinite(values[i])) every.push_back({layout.X(double(i + 1)), layout.Y(values[i])});
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < shapes.line.size(); ++i) {
        const Point a = shapes.line[i], b = shapes.line[i + 1];
        while (every[at].x != a.x) ++at;  // the drawn points are rows, in row order
        ASSERT_EQ(every[at].y, a.y);
        if (std::floor(a.x) != std::floor(b.x)) {
            EXPECT_EQ(every[at + 1].x, b.x) << "a join skips a row";
            EXPECT_EQ(every[at + 1].y, b.y);
        }
    }
}

// At most one cross per cell, and every wrong-floor row within one cell of a
// drawn cross; with fewer rows than columns, every row's own cross.
TEST(RowEnvelope, WrongFloorCrossesThinOutOnlyWhereTheyOverlap) {
    const std::vector<double> values = Errors(40000, 3);
    std::vector<bool> wrong(values.size());
    for (std::size_t i = 0; i < wrong.size(); i += 7) wrong[i] = true;
    const ChartLayout layout = LayOutErrorPlot({{"run", values, wrong}});
    const chart::RowShapes shapes = chart::RowShapesOf(values, wrong, layout);
    std::map<std::pair<long, long>, int> cells;
    for (const Point& p : shapes.crosses)
        ++cells[{long(std::floor(p.x / chart::kCrossCell)), long(std::floor((p.y - layout.top) / chart::kCrossCell))}];
    for (const auto& [cell, count] : cells) EXPECT_EQ(count, 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!wrong[i] || !std::isfinite(values[i])) continue;
        const double x = layout.X(double(i + 1)), y = layout.Y(values[i]);
        const bool near = std::any_of(shapes.crosses.begin(), shapes.crosses.end(), [&](const Point& p) {
            return std::fabs(p.x - x) <= chart::kCrossCell && std::fabs(p.y - y) <= chart::kCrossCell;
        });
        ASSERT_TRUE(near) << "row " << i + 1;
    }
    EXPECT_LT(shapes.crosses.size(), values.size() / 7);

    const std::vector<double> few(values.begin(), values.begin() + 100);
    const std::vector<bool> fewWrong(wrong.begin(), wrong.begin() + 100);
    EXPECT_EQ(chart::RowShapesOf(few, fewWrong, layout).crosses.size(), std::size_t(std::count(fewWrong.begin(), fewWrong.end(), true)));
}

// The drawing's size is the chart's, not the rows'.
TEST(RowEnvelope, VectorChartsDoNotGrowWithTheRows) {
    for (ChartFormat format : {ChartFormat::Svg, ChartFormat::Pdf}) {
        const std::size_t small = DrawErrorPlot({{"run", Errors(20000, 4), {}}}, {"row", "error"}, format).size();
        const std::size_t large = DrawErrorPlot({{"run", Errors(1000000, 5), {}}}, {"row", "error"}, format).size();
        EXPECT_LT(double(large), 1.3 * double(small)) << (format == ChartFormat::Svg ? "svg" : "pdf");
    }
}

}  // namespace
