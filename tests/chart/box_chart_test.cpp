// Box plots read back from the SVG: the box at the quartiles, the median
// across it, the whiskers at Tukey's 1.5 interquartile ranges (never inside
// the box), each value beyond them a ring, one run per slot.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/palette.h"
#include "chart_reading.h"

namespace {

constexpr double kLineWidth = 1.2;
constexpr double kMedianWidth = 2.4;
constexpr double kTolerance = 1 / 256.0 + 1e-9;  // cairo keeps paths in 24.8 fixed point

const AxisTitles kTitles{"", "error (m)"};

// What the strokes of one run's colour say: the box's top and bottom, the
// median's height, the whisker ends, the rings' centres.
struct ReadBox {
    double boxTop = 0, boxBottom = 0, median = 0, whiskerTop = 0, whiskerBottom = 0, x = 0;
    std::vector<double> rings;
};

ReadBox Read(const std::vector<SvgStroke>& strokes, std::uint32_t colour) {
    ReadBox box;
    bool top = false, bottom = false;
    for (const SvgStroke& s : strokes) {
        if (s.colour != colour) continue;
        if (std::fabs(s.width - kMedianWidth) < 1e-9) {
            box.median = s.subpaths.at(0).at(0).y;
            box.x = (s.subpaths[0].front().x + s.subpaths[0].back().x) / 2;
        }
        if (std::fabs(s.width - kLineWidth) > 1e-9) continue;
        for (std::size_t i = 0; i < s.subpaths.size(); ++i) {
            const std::vector<ReadPoint>& path = s.subpaths[i];
            if (s.curved[i]) {  // a ring: arcs around its centre
                double high = HUGE_VAL, low = -HUGE_VAL;
                for (const ReadPoint& p : path) high = std::min(high, p.y), low = std::max(low, p.y);
                box.rings.push_back((high + low) / 2);
            } else if (i == 0) {  // the box comes first
                box.boxTop = HUGE_VAL;
                box.boxBottom = -HUGE_VAL;
                for (const ReadPoint& p : path) box.boxTop = std::min(box.boxTop, p.y), box.boxBottom = std::max(box.boxBottom, p.y);
            } else if (path.size() == 2 && path[0].x == path[1].x && path[0].y != path[1].y) {  // a whisker, out
                (path[1].y < path[0].y ? box.whiskerTop : box.whiskerBottom) = path[1].y;
                (path[1].y < path[0].y ? top : bottom) = true;
            }
        }
    }
    if (!top) box.whiskerTop = box.boxTop;  // no whisker beyond the box
    if (!bottom) box.whiskerBottom = box.boxBottom;
    std::sort(box.rings.begin(), box.rings.end());
    return box;
}

struct BoxCase {
    const char* name;
    std::vector<double> values;
    double q1, median, q3;  // linear, worked by hand
    double whiskerLow, whiskerHigh;
    std::vector<double> outliers;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class BoxChartTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxChartTest, StandsAtTheQuartilesWithTukeysWhiskers) {
    const BoxCase& c = GetParam();
    const std::vector<BoxSeries> boxes{{"run.txt", c.values, c.q1, c.median, c.q3}};
    const ChartLayout layout = LayOutBoxes(boxes);
    const ReadBox box = Read(SvgStrokes(DrawBoxes(boxes, kTitles, ChartFormat::Svg)), CurveColour(0));
    EXPECT_NEAR(box.x, layout.X(1), kTolerance);
    EXPECT_NEAR(box.boxTop, layout.Y(c.q3), kTolerance);
    EXPECT_NEAR(box.boxBottom, layout.Y(c.q1), kTolerance);
    EXPECT_NEAR(box.median, layout.Y(c.median), kTolerance);
    EXPECT_NEAR(box.whiskerTop, layout.Y(c.whiskerHigh), kTolerance);
    EXPECT_NEAR(box.whiskerBottom, layout.Y(c.whiskerLow), kTolerance);
    ASSERT_EQ(box.rings.size(), c.outliers.size());
    std::vector<double> expected;
    for (double v : c.outliers) expected.push_back(layout.Y(v));
    std::sort(expected.begin(), expected.end());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(box.rings[i], expected[i], 0.01) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoxChartTest,
    ::testing::Values(
        // IQR 4.5: the fences at -3.5 and 14.5; 30 beyond.
        BoxCase{"OneOutlier", {30, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3.25, 5.5, 7.75, 1, 9, {30}},
        // IQR 25.5: 3 is the furthest value within the upper fence (65.5) but
        // lies inside the box, so no whisker leaves the box there; 100 is beyond.
        BoxCase{"WhiskerNeverInsideTheBox", {1, 2, 3, 100}, 1.75, 2.5, 27.25, 1, 27.25, {100}},
        BoxCase{"BothSides", {-50, 10, 11, 12, 13, 14, 60}, 10.5, 12, 13.5, 10, 14, {-50, 60}},
        BoxCase{"OneValue", {4}, 4, 4, 4, 4, 4, {}}),  // a line across the slot's middle
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

// Runs side by side in the palette's colours, their names under their slots.
TEST(BoxChart, RunsStandSideBySideInTheirColours) {
    const std::vector<BoxSeries> boxes{{"a.txt", {1, 2, 3}, 1.5, 2, 2.5}, {"b.txt", {}, 0, 0, 0},
                                       {"c.txt", {5, 6, 7}, 5.5, 6, 6.5}};
    const ChartLayout layout = LayOutBoxes(boxes);
    EXPECT_EQ(layout.x.names, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    const auto strokes = SvgStrokes(DrawBoxes(boxes, kTitles, ChartFormat::Svg));
    EXPECT_NEAR(Read(strokes, CurveColour(0)).x, layout.X(1), kTolerance);
    EXPECT_NEAR(Read(strokes, CurveColour(2)).x, layout.X(3), kTolerance);
    EXPECT_EQ(Read(strokes, CurveColour(1)).x, 0) << "an empty run draws no box";
    const std::vector<BoxSeries> one{{"one.txt", {4}, 4, 4, 4}};
    EXPECT_DOUBLE_EQ(LayOutBoxes(one).y.ticks.values.back(), 8) << "one value stands in the middle";
}

// Quartiles the caller got wrong draw within the values (the fuzz target
// found a whisker read past them); quartiles that are no numbers are refused.
TEST(BoxChart, QuartilesAreHeldWithinTheValues) {
    const std::vector<BoxSeries> beyond{{"run.txt", {1, 2, 3}, 50, -7, 9}};
    const ChartLayout layout = LayOutBoxes(beyond);
    const ReadBox box = Read(SvgStrokes(DrawBoxes(beyond, kTitles, ChartFormat::Svg)), CurveColour(0));
    EXPECT_NEAR(box.boxBottom, layout.Y(1), kTolerance);
    EXPECT_NEAR(box.boxTop, layout.Y(3), kTolerance);
    EXPECT_NEAR(box.median, layout.Y(3), kTolerance);
    EXPECT_THROW(DrawBoxes({{"run.txt", {1, 2}, std::nan(""), 1, 2}}, kTitles, ChartFormat::Png), ChartError);
}

// A million values with a long tail: at most one ring per pixel row.
TEST(BoxChart, ManyOutliersTakeOneRingPerPixelRow) {
    std::mt19937 random(8);
    std::lognormal_distribution<double> errors(0, 1.5);
    BoxSeries box{"run.txt", {}, 0, 0, 0};
    for (int i = 0; i < 1000000; ++i) box.values.push_back(errors(random));
    std::vector<double> sorted = box.values;
    std::sort(sorted.begin(), sorted.end());
    box.lowerQuartile = sorted[250000];
    box.median = sorted[500000];
    box.upperQuartile = sorted[750000];
    const ChartLayout layout = LayOutBoxes({box});
    const ReadBox read = Read(SvgStrokes(DrawBoxes({box}, kTitles, ChartFormat::Svg)), CurveColour(0));
    EXPECT_GT(read.rings.size(), 50u);
    EXPECT_LE(double(read.rings.size()), layout.bottom - layout.top + 1);
}

}  // namespace
