// The CDF's curve in dense pixel columns: never further than a tenth of a
// pixel from the curve of every step, the same curve where no column is
// dense, and a size set by the chart's width, not by its rows.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/cdf_steps.h"
#include "chart/chart_layout.h"

namespace {

using chart::StepCorner;

struct Line {
    std::vector<double> x, y;  // chart units
};

Line InChart(const ChartLayout& layout, const std::vector<StepCorner>& corners) {
    Line line;
    for (const StepCorner& c : corners) {
        line.x.push_back(c.x);
        line.y.push_back(layout.Y(c.fraction));
    }
    return line;
}

// Whether the line runs left to right and never falls (in chart units: x
// never decreases, y never increases), as a CDF does.
bool Rises(const Line& line) {
    for (std::size_t i = 1; i < line.x.size(); ++i)
        if (line.x[i] < line.x[i - 1] || line.y[i] > line.y[i - 1]) return false;
    return true;
}

// Whether a rising line of level and upright pieces passes through the
// square of half-side r around p: over [px - r, px + r] it covers every
// height from where it enters that strip to where it leaves it.
bool PassesNear(const Line& line, double px, double py, double r) {
    const double x0 = px - r, x1 = px + r;
    if (x1 < line.x.front() || x0 > line.x.back()) return false;
    std::size_t in = std::size_t(std::lower_bound(line.x.begin(), line.x.end(), x0) - line.x.begin());
    if (in == line.x.size() || (line.x[in] > x0 && in > 0)) in = in == 0 ? 0 : in - 1;
    const std::size_t out = std::size_t(std::upper_bound(line.x.begin(), line.x.end(), x1) - line.x.begin()) - 1;
    const double enter = line.y[in], leave = line.y[out];  // enter >= leave: y falls as the line rises
    return leave <= py + r && enter >= py - r;
}

constexpr double kSpacing = 0.005;  // between the points of a piece that are measured

// A point of `from` further than r from `to`, across or up, if there is one.
std::string FarPoint(const Line& from, const Line& to, double r) {
    for (std::size_t i = 0; i + 1 < from.x.size(); ++i) {
        const double length = std::max(std::fabs(from.x[i + 1] - from.x[i]), std::fabs(from.y[i + 1] - from.y[i]));
        const int parts = int(std::ceil(length / kSpacing));
        for (int k = 0; k <= parts; ++k) {
            const double t = parts == 0 ? 0 : double(k) / parts;
            const double px = from.x[i] + t * (from.x[i + 1] - from.x[i]), py = from.y[i] + t * (from.y[i + 1] - from.y[i]);
            if (!PassesNear(to, px, py, r)) return "(" + std::to_string(px) + ", " + std::to_string(py) + ")";
        }
    }
    return "";
}

struct DenseCase {
    const char* name;
    std::function<std::vector<double>(std::mt19937&)> values;
    bool logX = false;
};

void PrintTo(const DenseCase& c, std::ostream* out) { *out << c.name; }

std::vector<double> Draw(std::mt19937& random, std::size_t n, const std::function<double(std::mt19937&)>& one) {
    std::vector<double> values(n);
    for (double& v : values) v = one(random);
    return values;
}

std::vector<double> Sorted(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values;
}

ChartLayout LayoutOf(const std::vector<double>& values, bool logX) {
    CdfOptions options;
    options.logX = logX;
    return LayOutCdf({{"run", values, {}}}, ChartStyle{}, options);
}

class DenseStepsTest : public ::testing::TestWithParam<DenseCase> {};

// Both ways: every point of the drawn curve lies within a tenth of a pixel
// of the exact curve, and every point of the exact curve within a tenth of
// a pixel of the drawn one (the sampling adds half its spacing).
TEST_P(DenseStepsTest, LieWithinATenthOfAPixelOfEveryStep) {
    std::mt19937 random(19);
    const std::vector<double> sorted = Sorted(GetParam().values(random));
    const ChartLayout layout = LayoutOf(sorted, GetParam().logX);
    const Line drawn = InChart(layout, chart::CdfSteps(sorted, layout));
    const Line exact = InChart(layout, chart::ExactCdfSteps(sorted, layout));
    ASSERT_LT(drawn.x.size(), exact.x.size()) << "no column was dense";
    ASSERT_TRUE(Rises(drawn));
    ASSERT_TRUE(Rises(exact));
    const double tolerance = chart::kTolerance + kSpacing / 2 + 1e-9;
    EXPECT_EQ(FarPoint(drawn, exact, tolerance), "") << "a drawn point far from the exact curve";
    EXPECT_EQ(FarPoint(exact, drawn, tolerance), "") << "an exact point far from the drawn curve";
    EXPECT_NE(FarPoint(exact, drawn, 0.02), "") << "the dense columns were drawn step by step";
    EXPECT_EQ(drawn.x.front(), exact.x.front());
    EXPECT_EQ(drawn.y.front(), exact.y.front());
    EXPECT_EQ(drawn.x.back(), exact.x.back());
    EXPECT_EQ(drawn.y.back(), exact.y.back());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DenseStepsTest,
    ::testing::Values(
        DenseCase{"Gamma", [](std::mt19937& r) { return Draw(r, 100000, std::gamma_distribution<double>(2, 1)); }},
        DenseCase{"HeavyTailOnALogAxis",
                  [](std::mt19937& r) { return Draw(r, 100000, std::lognormal_distribution<double>(0, 2)); }, true},
        DenseCase{"TiesOfAMillimetre",
                  [](std::mt19937& r) {
                      std::vector<double> v = Draw(r, 100000, std::gamma_distribution<double>(2, 1));
                      for (double& x : v) x = std::round(x * 1000) / 1000;
                      return v;
                  }},
        // Most rows near zero, a few far out: the dense part rises in a
        // few columns, the flat tail is long.
        DenseCase{"FlatTail",
                  [](std::mt19937& r) {
                      std::vector<double> v = Draw(r, 20000, std::exponential_distribution<double>(50));
                      for (int i = 0; i < 30; ++i) v.push_back(100.0 * (i + 1));
                      return v;
                  }},
        // Five to twelve steps spread across single columns, each big.
        DenseCase{"FewStepsSpreadAcrossAColumn", [](std::mt19937&) {
                      std::vector<double> v;
                      for (int column = 0; column < 40; ++column)
                          for (int k = 0; k < 5 + column % 8; ++k) v.push_back(column * 10 + k * 0.0015);
                      return v;
                  }}),
    [](const ::testing::TestParamInfo<DenseCase>& param) { return std::string(param.param.name); });

// Where no pixel column holds more than four steps, the curve is every step.
TEST(CdfSteps, AreEveryStepWhereNoColumnHoldsMoreThanFour) {
    const std::vector<std::vector<double>> cases = {
        {3}, {2, 1, 4, 2}, {0, 0, 0}, {1, 1.0001, 1.0002, 1.0003, 5},  // four in one column
        std::vector<double>(1000, 7),                                   // one step of many rows
    };
    for (const std::vector<double>& values : cases) {
        const std::vector<double> sorted = Sorted(values);
        const ChartLayout layout = LayoutOf(sorted, false);
        const std::vector<StepCorner> drawn = chart::CdfSteps(sorted, layout), exact = chart::ExactCdfSteps(sorted, layout);
        ASSERT_EQ(drawn.size(), exact.size()) << values.size() << " values";
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].x, exact[i].x) << i;
            EXPECT_EQ(drawn[i].fraction, exact[i].fraction) << i;
        }
    }
}

// A crowd of steps within a tenth of a pixel across is the one vertical run
// it makes in its column: two corners, from the fraction below it to the
// fraction at or below its last value.
TEST(CdfSteps, ACrowdedColumnIsOneVerticalRun) {
    std::vector<double> values{1, 9};
    for (int i = 0; i < 1000; ++i) values.push_back(5 + i * 1e-7);
    const std::vector<double> sorted = Sorted(values);
    const ChartLayout layout = LayoutOf(sorted, false);
    const std::vector<StepCorner> corners = chart::CdfSteps(sorted, layout);
    ASSERT_EQ(corners.size(), 8u);  // start, the step at 1, the crowd, the step at 9, end
    EXPECT_EQ(corners[3].x, layout.X(5));
    EXPECT_EQ(corners[4].x, layout.X(5));
    EXPECT_DOUBLE_EQ(corners[3].fraction, 1 / 1002.0);
    EXPECT_DOUBLE_EQ(corners[4].fraction, 1001 / 1002.0);
}

// A million rows make a curve of at most eleven runs a column.
TEST(CdfSteps, AMillionRowsCostTheChartsWidth) {
    std::mt19937 random(4);
    const std::vector<double> sorted = Sorted(Draw(random, 1000000, std::gamma_distribution<double>(2, 1)));
    const ChartLayout layout = LayoutOf(sorted, false);
    const std::size_t columns = std::size_t(layout.right - layout.left) + 1;
    EXPECT_LE(chart::CdfSteps(sorted, layout).size(), 2 + 2 * 11 * columns);
}

// Values left of a log axis's start lift the curve's start; with the axis
// cut short (--x-max) the values beyond it end nothing, and the curve ends
// at the fraction at or below the cut.
TEST(CdfSteps, ValuesOffThePlotAreaAreCountedNotDrawn) {
    const std::vector<double> sorted{0, 0, 1, 2, 3, 50, 60};
    CdfOptions options;
    options.xMax = 10;
    const ChartLayout cut = LayOutCdf({{"run", sorted, {}}}, ChartStyle{}, options);
    const std::vector<StepCorner> corners = chart::CdfSteps(sorted, cut);
    EXPECT_DOUBLE_EQ(corners.back().fraction, 5 / 7.0);
    EXPECT_EQ(corners.back().x, cut.right);
    for (const StepCorner& c : corners) EXPECT_LE(c.x, cut.right);

    options = {};
    options.logX = true;
    const ChartLayout log = LayOutCdf({{"run", sorted, {}}}, ChartStyle{}, options);
    EXPECT_DOUBLE_EQ(chart::CdfSteps(sorted, log).front().fraction, 2 / 7.0);  // the two zeros
}

}  // namespace
