#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/palette.h"
#include "chart_reading.h"

namespace {

constexpr double kLineWidth = 1.2;
constexpr double kCrossWidth = 1.6;
constexpr double kPathResolution = 1 / 256.0 + 1e-9;  // cairo's fixed point

const AxisTitles kTitles{"row", "error (px)"};

// Row i (from 1) at x = i, its error on y; rows without a finite error are
// left out of the line but keep their numbers.
TEST(ErrorPlot, SvgLineGoesThroughEachRowsError) {
    const std::vector<ErrorSeries> series{{"run.txt", {3, 1, std::nan(""), 1, 5}, {}}};
    const ChartLayout layout = LayOutErrorPlot(series);
    const auto line = LongestStroke(SvgStrokes(DrawErrorPlot(series, kTitles, ChartFormat::Svg)), CurveColour(0),
                                    kLineWidth);
    const ReadPoint rows[] = {{1, 3}, {2, 1}, {4, 1}, {5, 5}};
    ASSERT_EQ(line.size(), std::size(rows));
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_NEAR(line[i].x, layout.X(rows[i].x), kPathResolution) << "row " << rows[i].x;
        EXPECT_NEAR(line[i].y, layout.Y(rows[i].y), kPathResolution) << "row " << rows[i].x;
    }
}

// Each wrong-floor row gets a cross (two strokes) centred on its point.
TEST(ErrorPlot, SvgCrossesStandOnTheWrongFloorRows) {
    const std::vector<ErrorSeries> series{
        {"a.txt", {3, 1, 4, 1, 5}, {false, true, false, false, true}},
        {"b.txt", {2, 2, 2}, {true}},  // fewer flags than rows: the rest are on the right floor
    };
    const ChartLayout layout = LayOutErrorPlot(series);
    const auto strokes = SvgStrokes(DrawErrorPlot(series, kTitles, ChartFormat::Svg));
    const std::vector<std::vector<ReadPoint>> wrongRows{{{2, 1}, {5, 5}}, {{1, 2}}};
    for (std::size_t s = 0; s < series.size(); ++s) {
        SCOPED_TRACE(series[s].name);
        std::vector<ReadPoint> centres;
        for (const SvgStroke& stroke : strokes) {
            if (stroke.colour != CurveColour(s) || std::fabs(stroke.width - kCrossWidth) > 1e-9) continue;
            for (const auto& arm : stroke.subpaths) {
                ASSERT_EQ(arm.size(), 2u);
                centres.push_back({(arm[0].x + arm[1].x) / 2, (arm[0].y + arm[1].y) / 2});
            }
        }
        ASSERT_EQ(centres.size(), 2 * wrongRows[s].size());
        for (std::size_t i = 0; i < centres.size(); ++i) {
            EXPECT_NEAR(centres[i].x, layout.X(wrongRows[s][i / 2].x), kPathResolution);
            EXPECT_NEAR(centres[i].y, layout.Y(wrongRows[s][i / 2].y), kPathResolution);
        }
    }
}

// One row stands in the middle, not on the right edge.
TEST(ErrorPlot, RowAxisHasWholeStepsEvenForOneRow) {
    const ChartLayout layout = LayOutErrorPlot({{"run.txt", {7}, {}}});
    EXPECT_EQ(layout.x.ticks.step, 1);
    EXPECT_EQ(layout.x.ticks.values, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(layout.y.ticks.values.front(), 0);
    EXPECT_GE(layout.y.ticks.values.back(), 7);
}

// How much of the colour is in a pixel drawn over white: 0 none, 1 all.
double Share(std::uint32_t pixel, std::uint32_t colour) {
    double dot = 0, norm = 0;
    for (int shift : {16, 8, 0}) {
        const double want = 255.0 - ((colour >> shift) & 0xFF), got = 255.0 - ((pixel >> shift) & 0xFF);
        dot += want * got;
        norm += want * want;
    }
    return dot / norm;
}

// On a flat line, the lower right arm of a cross is the only colour a few
// pixels down and right of a row's point.
TEST(ErrorPlot, PngShowsCrossesOnlyOnTheWrongFloorRows) {
    std::vector<bool> wrong(10, false);
    wrong[2] = wrong[6] = true;
    const std::vector<ErrorSeries> series{{"run.txt", std::vector<double>(10, 5), wrong}};
    const ChartLayout layout = LayOutErrorPlot(series);
    const DecodedPng png = DecodePng(DrawErrorPlot(series, kTitles, ChartFormat::Png));
    for (int row = 1; row <= 10; ++row) {
        const int x = int(std::floor(layout.X(row) + 3.5)), y = int(std::floor(layout.Y(5) + 3.5));
        double most = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) most = std::max(most, Share(png.At(x + dx, y + dy), CurveColour(0)));
        if (wrong[row - 1])
            EXPECT_GT(most, 0.5) << "row " << row;
        else
            EXPECT_LT(most, 0.3) << "row " << row;
    }
}

}  // namespace
