#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/palette.h"
#include "chart_reading.h"

namespace {

constexpr double kLeftEdge = -std::numeric_limits<double>::infinity();  // the plot area's edges
constexpr double kRightEdge = std::numeric_limits<double>::infinity();
constexpr double kCurveWidth = 2;

const AxisTitles kTitles{"error (m)", "fraction of rows"};

// Corners in data units to chart units, the edges where the axis ends.
std::vector<ReadPoint> InChart(const ChartLayout& layout, const std::vector<ReadPoint>& corners) {
    std::vector<ReadPoint> points;
    for (const ReadPoint& c : corners) {
        const double x = c.x == kLeftEdge ? layout.x.low : c.x == kRightEdge ? layout.x.high : c.x;
        points.push_back({layout.X(x), layout.Y(c.y)});
    }
    return points;
}

// Cairo holds paths in 24.8 fixed point: 1/256 of a unit.
constexpr double kPathResolution = 1 / 256.0 + 1e-9;

// As cairo stores a path: on its fixed-point grid, a point on the last one
// left out, and a point that goes on straight in the same direction merged
// with the last line.
std::vector<ReadPoint> Simplified(const std::vector<ReadPoint>& points) {
    std::vector<ReadPoint> kept;
    for (ReadPoint p : points) {
        p = {std::round(p.x * 256) / 256, std::round(p.y * 256) / 256};
        if (!kept.empty() && p.x == kept.back().x && p.y == kept.back().y) continue;
        if (kept.size() >= 2) {
            const ReadPoint a = kept[kept.size() - 2], b = kept.back();
            const double cross = (b.x - a.x) * (p.y - b.y) - (b.y - a.y) * (p.x - b.x);
            const double dot = (b.x - a.x) * (p.x - b.x) + (b.y - a.y) * (p.y - b.y);
            if (cross == 0 && dot > 0) kept.pop_back();
        }
        kept.push_back(p);
    }
    return kept;
}

void ExpectSamePoints(const std::vector<ReadPoint>& drawn, const std::vector<ReadPoint>& expected) {
    const std::vector<ReadPoint> want = Simplified(expected);
    ASSERT_EQ(drawn.size(), want.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].x, want[i].x, kPathResolution) << "point " << i;
        EXPECT_NEAR(drawn[i].y, want[i].y, kPathResolution) << "point " << i;
    }
}

struct StepCase {
    const char* name;
    std::vector<double> values;
    std::vector<ReadPoint> corners;  // the step function in data units, worked by hand
    double lastTick;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class CdfStepsTest : public ::testing::TestWithParam<StepCase> {};

// The curve in the SVG is the exact step function: flat at (i - 1)/n up to
// the i-th smallest error, then straight up to i/n; equal errors make one step.
TEST_P(CdfStepsTest, SvgCurveHasTheStepFunctionsCorners) {
    const StepCase& c = GetParam();
    const std::vector<CdfCurve> curves{{"run.txt", c.values, {}}};
    const ChartLayout layout = LayOutCdf(curves);
    EXPECT_EQ(layout.x.ticks.values.front(), 0);
    EXPECT_DOUBLE_EQ(layout.x.ticks.values.back(), c.lastTick);
    EXPECT_EQ(layout.y.ticks.values.front(), 0);
    EXPECT_EQ(layout.y.ticks.values.back(), 1);

    const auto strokes = SvgStrokes(DrawCdf(curves, kTitles, ChartFormat::Svg));
    ExpectSamePoints(LongestStroke(strokes, CurveColour(0), kCurveWidth), InChart(layout, c.corners));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CdfStepsTest,
    ::testing::Values(
        StepCase{"OneValue", {3}, {{kLeftEdge, 0}, {3, 0}, {3, 1}, {kRightEdge, 1}}, 6},  // its step in the middle
        StepCase{"Ties",
                 {2, 1, 4, 2},
                 {{kLeftEdge, 0}, {1, 0}, {1, 0.25}, {2, 0.25}, {2, 0.75}, {4, 0.75}, {4, 1}, {kRightEdge, 1}},
                 4},
        StepCase{"AllZero", {0, 0, 0}, {{kLeftEdge, 0}, {0, 0}, {0, 1}, {kRightEdge, 1}}, 1},
        StepCase{"NotFiniteLeftOut",
                 {std::nan(""), 2, std::numeric_limits<double>::infinity()},
                 {{kLeftEdge, 0}, {2, 0}, {2, 1}, {kRightEdge, 1}},
                 4},
        StepCase{"HugeRange",
                 {1e9, 0.001, 3e8, 5},
                 {{kLeftEdge, 0}, {0.001, 0}, {0.001, 0.25}, {5, 0.25}, {5, 0.5}, {3e8, 0.5}, {3e8, 0.75},
                  {1e9, 0.75}, {1e9, 1}, {kRightEdge, 1}},
                 1e9}),
    [](const ::testing::TestParamInfo<StepCase>& param) { return std::string(param.param.name); });

std::vector<SvgStroke> DashedStrokes(const std::vector<SvgStroke>& strokes, std::uint32_t colour) {
    std::vector<SvgStroke> dashed;
    for (const SvgStroke& s : strokes)
        if (s.dashed && s.colour == colour) dashed.push_back(s);
    return dashed;
}

// A mark stands on the x axis at its value and reaches up to the curve there.
TEST(CdfChart, MarksRiseFromTheAxisToTheCurveAtTheirValues) {
    const std::vector<CdfCurve> curves{
        {"run.txt", {4, 3, 2, 1}, {{"median", 2.5}, {"p75", 3.25}, {"not a number", std::nan("")}}}};
    const ChartLayout layout = LayOutCdf(curves);
    const auto marks = DashedStrokes(SvgStrokes(DrawCdf(curves, kTitles, ChartFormat::Svg)), CurveColour(0));
    ASSERT_EQ(marks.size(), 2u);
    const ReadPoint expected[2][2] = {{{layout.X(2.5), layout.bottom}, {layout.X(2.5), layout.Y(0.5)}},
                                      {{layout.X(3.25), layout.bottom}, {layout.X(3.25), layout.Y(0.75)}}};
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(marks[i].subpaths.size(), 1u);
        ExpectSamePoints(marks[i].subpaths[0], {expected[i][0], expected[i][1]});
    }
}

// One colour per file, all on the same axes: the ranges cover every file.
TEST(CdfChart, SeveralCurvesShareTheAxesInDistinctColours) {
    const std::vector<CdfCurve> curves{{"a.txt", {1, 2}, {}}, {"b.txt", {3, 4}, {}}, {"c.txt", {6, 5, 7}, {}}};
    const ChartLayout layout = LayOutCdf(curves);
    EXPECT_GE(layout.x.ticks.values.back(), 7);
    const auto strokes = SvgStrokes(DrawCdf(curves, kTitles, ChartFormat::Svg));
    const std::vector<std::vector<ReadPoint>> corners{
        {{kLeftEdge, 0}, {1, 0}, {1, 0.5}, {2, 0.5}, {2, 1}, {kRightEdge, 1}},
        {{kLeftEdge, 0}, {3, 0}, {3, 0.5}, {4, 0.5}, {4, 1}, {kRightEdge, 1}},
        {{kLeftEdge, 0}, {5, 0}, {5, 1 / 3.0}, {6, 1 / 3.0}, {6, 2 / 3.0}, {7, 2 / 3.0}, {7, 1}, {kRightEdge, 1}}};
    for (std::size_t i = 0; i < curves.size(); ++i) {
        SCOPED_TRACE(curves[i].name);
        ExpectSamePoints(LongestStroke(strokes, CurveColour(i), kCurveWidth), InChart(layout, corners[i]));
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(CurveColour(i), CurveColour(j));
    }
}

struct LegendCase {
    std::vector<double> values;
    bool left, top;  // the corner the legend should take
};

void PrintTo(const LegendCase& c, std::ostream* out) {
    *out << "values";
    for (double v : c.values) *out << " " << v;
}

class CdfLegendTest : public ::testing::TestWithParam<LegendCase> {};

// The legend goes to the lower right, where a CDF seldom is, unless the
// curve passes there; then to the upper left, where a rising curve is last.
TEST_P(CdfLegendTest, KeepsOffTheCurve) {
    const LegendCase& c = GetParam();
    const std::vector<CdfCurve> curves{{"run.txt", c.values, {}}};
    const ChartLayout layout = LayOutCdf(curves);
    std::vector<ReadPoint> border;
    for (const SvgStroke& s : SvgStrokes(DrawCdf(curves, kTitles, ChartFormat::Svg)))
        if (s.colour == 0xBFBFBF) border = s.subpaths.at(0);
    ASSERT_FALSE(border.empty());
    EXPECT_EQ(border[0].x < (layout.left + layout.right) / 2, c.left);
    EXPECT_EQ(border[0].y < (layout.top + layout.bottom) / 2, c.top);
}

INSTANTIATE_TEST_SUITE_P(Table, CdfLegendTest,
                         ::testing::Values(LegendCase{{1, 2, 3}, false, false},       // spread out
                                           LegendCase{{2.8, 2.9, 3}, true, true}));  // rising at the right

TEST(Palette, EightDistinctColoursVisibleOnWhiteThenAgain) {
    for (std::size_t i = 0; i < kPaletteSize; ++i) {
        EXPECT_NE(CurveColour(i), 0xFFFFFFu);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(CurveColour(i), CurveColour(j)) << i << " " << j;
    }
    EXPECT_EQ(CurveColour(kPaletteSize), CurveColour(0));
}

// In the PNG, a 2-unit line covers the whole pixel its centre line runs
// through, so those pixels have exactly the curve's colour.
TEST(CdfChart, PngHasTheCurveColourOnEveryStepAndNotBesideIt) {
    const std::vector<CdfCurve> curves{{"run.txt", {2, 1, 4, 2}, {}}};
    const ChartLayout layout = LayOutCdf(curves);
    const DecodedPng png = DecodePng(DrawCdf(curves, kTitles, ChartFormat::Png));
    ASSERT_EQ(png.width, 800);
    ASSERT_EQ(png.height, 500);
    const std::uint32_t colour = CurveColour(0);
    const auto pixel = [&](double x, double y) { return png.At(int(std::floor(layout.X(x))), int(std::floor(layout.Y(y)))); };
    struct Flat { double from, to, level; };
    for (const Flat& f : {Flat{0, 1, 0}, Flat{1, 2, 0.25}, Flat{2, 4, 0.75}}) {
        EXPECT_EQ(pixel((f.from + f.to) / 2, f.level), colour) << "flat at " << f.level;
        EXPECT_NE(pixel((f.from + f.to) / 2, f.level + 0.1), colour) << "above the flat at " << f.level;
    }
    struct Rise { double x, from, to; };
    for (const Rise& r : {Rise{1, 0, 0.25}, Rise{2, 0.25, 0.75}, Rise{4, 0.75, 1}}) {
        EXPECT_EQ(pixel(r.x, (r.from + r.to) / 2), colour) << "rise at " << r.x;
        EXPECT_NE(pixel(r.x + 0.3, (r.from + r.to) / 2), colour) << "right of the rise at " << r.x;
    }
}

TEST(CdfChart, PngOfSeveralCurvesShowsEachInItsColour) {
    const std::vector<CdfCurve> curves{{"a.txt", {1}, {}}, {"b.txt", {3}, {}}, {"c.txt", {5}, {}}};
    const ChartLayout layout = LayOutCdf(curves);
    const DecodedPng png = DecodePng(DrawCdf(curves, kTitles, ChartFormat::Png));
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const double x = curves[i].values[0];
        EXPECT_EQ(png.At(int(std::floor(layout.X(x))), int(std::floor(layout.Y(0.5)))), CurveColour(i)) << x;
    }
}

}  // namespace
