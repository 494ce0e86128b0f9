// The options that shape quivale-plot's charts, read back: each chart the
// tool writes is the chart the chart layer draws for those errors with those
// options; the box plot of the runs at their quartiles; the CDF of the
// penalised error; and the refusals.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart_reading.h"
#include "plot_cases.h"

namespace {

// Runs the tool with chart options and compares the PNG it writes with the one the chart layer
// draws from figures worked out by hand. The fixture writes two results files and their floors,
// Chart runs the tool on both at 2 px to the metre and returns the bytes, and SamePicture compares
// them. CDF options are table rows that pair arguments with the equivalent CdfOptions and
// ChartStyle. Refused options run against the same files but go straight to ExpectFailure, without
// Chart's fixed arguments.
std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The same PNG, or how many pixels differ.
::testing::AssertionResult SamePicture(const std::vector<unsigned char>& drawn, const std::vector<unsigned char>& expected) {
    // Only equal bytes succeed. Decoding just explains a difference, so two files with the same
    // pixels but another encoding still fail, with "0 pixels differ".
    if (drawn == expected) return ::testing::AssertionSuccess();
    const DecodedPng a = DecodePng(drawn), b = DecodePng(expected);
    // The loop below indexes both pictures by the length of the first, so the sizes have to agree
    // before it runs.
    if (a.width != b.width || a.height != b.height)
        return ::testing::AssertionFailure() << a.width << " x " << a.height << " against " << b.width << " x " << b.height;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
    return ::testing::AssertionFailure() << differing << " pixels differ";
}

// Errors 1, 2, 4, 7 px and 6, 3 px at 2 px to the metre; their figures by hand.
const std::vector<CdfCurve> kCurves = {
    {"run.txt", {0.5, 1, 2, 3.5}, {{"median 1.50", 1.5}, {"p75 2.38", 2.375}}},
    {"b.txt", {1.5, 3}, {{"median 2.25", 2.25}, {"p75 2.62", 2.625}}},
};

class ChartOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("run.txt", RowsOfErrors({1, 2, 4, 7}));
        WriteFile("b.txt", RowsOfErrors({6, 3}));
        // Floors differ by 0, 1, 0 and 2 in the rows of run.txt, and by 0 and 1 in those of b.txt;
        // the penalised figures further down follow from these.
        WriteFile("floors.txt", "0 0\n1 2\n0 0\n3 1\n");
        WriteFile("floors-b.txt", "2 2\n0 1\n");
    }
    // The chart the tool writes to chart.png, or to standard output.
    std::vector<unsigned char> Chart(std::vector<std::string> args) {
        // These go in front, so a test names only its own options, and expected values are in
        // metres: 7 px becomes 3.5.
        args.insert(args.begin(), {"run.txt", "b.txt", "--pixels-per-metre", "2"});
        const ToolRun run = RunTool(args);
        // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and this
        // function has to return one.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // An argument that is exactly "-" means the chart is on standard output. Otherwise it is
        // read from chart.png, so a test has to use that name.
        return Bytes(std::find(args.begin(), args.end(), "-") != args.end() ? run.out : ReadFile("chart.png"));
    }
    TempDir dir;
};

struct CdfOptionCase {
    const char* name;
    std::vector<std::string> args;
    CdfOptions options;
    ChartStyle style;
};

void PrintTo(const CdfOptionCase& c, std::ostream* os) { *os << c.name; }

// Chart gives the tool a scale, so its legends end in "m". Setting the unit here keeps it out of
// the rows of the table.
CdfOptions Metres(CdfOptions options) {
    options.unit = "m";
    return options;
}

// The parameter comes from WithParamInterface because ChartOptionsTest is already a gtest Test;
// TestWithParam would bring in a second one.
class CdfOptionTest : public ChartOptionsTest, public ::testing::WithParamInterface<CdfOptionCase> {};

TEST_P(CdfOptionTest, GivesTheChartOfThoseOptions) {
    const CdfOptionCase& c = GetParam();
    std::vector<std::string> args = {"--cdf", "chart.png"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const AxisTitles titles{"error (m)", "fraction of rows"};
    EXPECT_TRUE(SamePicture(Chart(args), DrawCdf(kCurves, titles, ChartFormat::Png, c.style, Metres(c.options))));
}

// In the unit of the axis, here metres. The 2.5 used below lies under run.txt's largest error of
// 3.5, so the limit falls inside the data.
CdfOptions XMax(double x) {
    CdfOptions o;
    o.xMax = x;
    return o;
}
CdfOptions LogX() {
    CdfOptions o;
    o.logX = true;
    return o;
}
CdfOptions Band(double level) {
    CdfOptions o;
    o.bandLevel = level;
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CdfOptionTest,
    ::testing::Values(CdfOptionCase{"XMax", {"--x-max", "2.5"}, XMax(2.5), {}},
                      CdfOptionCase{"LogX", {"--log-x"}, LogX(), {}},
                      CdfOptionCase{"Band", {"--cdf-band", "95"}, Band(95), {}},
                      CdfOptionCase{"OneColumnOfAPaper", {"--chart-size", "252,180"}, {}, ChartStyleOfSize(252, 180)},
                      CdfOptionCase{"Together", {"--log-x", "--x-max", "3", "--chart-size=400,300"}, [] {
                                        // Starts from XMax because each helper returns options
                                        // with a single field set; the second field is added by
                                        // hand.
                                        CdfOptions o = XMax(3);
                                        o.logX = true;
                                        return o;
                                    }(), ChartStyleOfSize(400, 300)}),
    CaseNamed());

// Penalised by 15 m (30 px) a floor: 1, 2 + 30, 4, 7 + 60 px, and 6, 3 + 30 px.
TEST_F(ChartOptionsTest, CdfOfThePenalisedErrorWithItsFigures) {
    // Values stand in the order of the rows, not sorted. Sorted, run.txt is 0.5, 2, 16, 33.5: the
    // median is (2 + 16) / 2 = 9 and p75 is 16 + 0.25 * 17.5 = 20.375.
    const std::vector<CdfCurve> penalised = {
        {"run.txt", {0.5, 16, 2, 33.5}, {{"median 9.00", 9}, {"p75 20.38", 20.375}}},
        {"b.txt", {3, 16.5}, {{"median 9.75", 9.75}, {"p75 13.12", 13.125}}},
    };
    EXPECT_TRUE(SamePicture(
        Chart({"--floors", "floors.txt", "--floors", "floors-b.txt", "--cdf", "chart.png", "--cdf-of", "penalised"}),
        DrawCdf(penalised, {"penalised error (m)", "fraction of rows"}, ChartFormat::Png, {}, Metres({}))));
}

// Quartiles by the chosen method: linear, then inverted-cdf.
TEST_F(ChartOptionsTest, BoxPlotsStandAtTheQuartilesOfTheMethod) {
    // Linear takes position p * (n - 1) among the sorted values: for 0.5, 1, 2, 3.5 the first
    // quartile is at 0.75, so 0.5 + 0.75 * 0.5 = 0.875.
    const std::vector<BoxSeries> linear = {{"run.txt", {0.5, 1, 2, 3.5}, 0.875, 1.5, 2.375},
                                           {"b.txt", {3, 1.5}, 1.875, 2.25, 2.625}};
    EXPECT_TRUE(SamePicture(Chart({"--box", "chart.png"}), DrawBoxes(linear, {"", "error (m)"}, ChartFormat::Png)));
    // Inverted-cdf takes the smallest value with at least the fraction p of the rows at or below
    // it, so each quartile is one of the errors: of 1.5 and 3, the median is 1.5.
    const std::vector<BoxSeries> inverted = {{"run.txt", {0.5, 1, 2, 3.5}, 0.5, 1, 2}, {"b.txt", {3, 1.5}, 1.5, 1.5, 3}};
    EXPECT_TRUE(SamePicture(Chart({"--box", "-", "--percentile-method", "inverted-cdf"}),
                            DrawBoxes(inverted, {"", "error (m)"}, ChartFormat::Png)));
}

class ChartOptionFailureTest : public ChartOptionsTest, public ::testing::WithParamInterface<ToolFailure> {};

TEST_P(ChartOptionFailureTest, SaysWhyAndWritesNothing) { ExpectFailure(GetParam(), dir.Path()); }

// Each row exits with 2, a usage error. No scale is given in them, which is why the last row
// fails: the floor penalty is in metres and cannot be turned into pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartOptionFailureTest,
    ::testing::Values(
        ToolFailure{"XMaxZero", {"run.txt", "--cdf", "c.svg", "--x-max", "0"}, 2, "--x-max: '0' is not a positive number"},
        ToolFailure{"XMaxWord", {"run.txt", "--cdf", "c.svg", "--x-max", "far"}, 2, "--x-max: 'far'"},
        ToolFailure{"BandOfAHundred", {"run.txt", "--cdf", "c.svg", "--cdf-band", "100"}, 2,
                    "--cdf-band: '100' is not a level between 0 and 100"},
        ToolFailure{"BandOfNothing", {"run.txt", "--cdf", "c.svg", "--cdf-band", "0"}, 2, "--cdf-band: '0'"},
        ToolFailure{"SizeTooSmall", {"run.txt", "--box", "c.svg", "--chart-size", "99,200"}, 2,
                    "--chart-size: '99,200' is not W,H: two whole numbers of points from 100 to 10000"},
        ToolFailure{"SizeOfOneNumber", {"run.txt", "--cdf", "c.svg", "--chart-size", "252"}, 2, "--chart-size: '252'"},
        ToolFailure{"SizeOfThree", {"run.txt", "--cdf", "c.svg", "--chart-size", "252,180,1"}, 2, "'252,180,1'"},
        ToolFailure{"SizeWithoutAChart", {"run.txt", "--stats", "--chart-size", "252,180"}, 2,
                    "--chart-size is the size of the charts: give a chart"},
        ToolFailure{"LogXWithoutACdf", {"run.txt", "--box", "b.svg", "--log-x"}, 2, "--log-x shapes the CDF: give --cdf FILE"},
        ToolFailure{"UnknownError", {"run.txt", "--cdf", "c.svg", "--cdf-of", "distance"}, 2,
                    "--cdf-of: 'distance' is neither error nor penalised"},
        ToolFailure{"PenalisedWithoutFloors", {"run.txt", "--cdf", "c.svg", "--cdf-of", "penalised"}, 2,
                    "--cdf-of penalised needs floors for every input, and 'run.txt' has none"},
        ToolFailure{"PenalisedWithoutAPenalty", {"run.txt", "--floors", "floors.txt", "--cdf", "c.svg", "--cdf-of", "penalised"},
                    2, "--cdf-of penalised needs the floor penalty in pixels"}),
    CaseNamed());

}  // namespace
