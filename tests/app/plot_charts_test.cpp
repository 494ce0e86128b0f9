// quivale-plot's charts read back: the SVG's curve corners and marks at the
// errors' places, the PNG decoded to the very pixels of the chart the errors
// make, the PDF's words, the formats chosen by the name, the refusals.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/palette.h"
#include "chart_reading.h"
#include "plot_cases.h"
#include "support/run_program.h"

namespace {

// Runs the tool on small results files and reads its charts back in each format. SVG strokes are
// compared with points that the chart layer's own layout gives for the expected values, PNG pixels
// with what the chart layer draws from them, and PDF through its extracted words. The fixture
// writes the inputs, and its Cdf helper runs the tool on both at 2 px to the metre, which is what
// kExpectedCdf describes. The failure cases add an older chart to the folder to see that it
// survives.
constexpr double kCurveWidth = 2;
constexpr double kErrorLineWidth = 1.2;
// Must equal the width the crosses are drawn with: the error line and its crosses share a colour,
// so the width is what tells them apart.
constexpr double kCrossWidth = 1.6;
// One step of eight fractional bits is 1/256, about 0.0039; the 1e-9 allows for rounding in the
// doubles compared.
constexpr double kTolerance = 1 / 256.0 + 1e-9;  // cairo keeps paths in 24.8 fixed point

std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The size check guards the indexing below. It is fatal only to this helper: the calling test goes
// on to its next step.
void ExpectPoints(const std::vector<ReadPoint>& drawn, const std::vector<ReadPoint>& expected) {
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].x, expected[i].x, kTolerance) << "point " << i;
        EXPECT_NEAR(drawn[i].y, expected[i].y, kTolerance) << "point " << i;
    }
}

// Errors 1, 2, 4, 7 px at 2 px to the metre: 0.5, 1, 2, 3.5 m; the median
// 1.5 m and p75 2.375 m (linear). Errors 3 and 6 px: 1.5 and 3 m.
const std::vector<CdfCurve> kExpectedCdf = {
    {"run.txt", {0.5, 1, 2, 3.5}, {{"median 1.50", 1.5}, {"p75 2.38", 2.375}}},
    {"b.txt", {1.5, 3}, {{"median 2.25", 2.25}, {"p75 2.62", 2.625}}},
};
const AxisTitles kCdfTitles{"error (m)", "fraction of rows"};

// The unit that ends each legend entry's figures.
CdfOptions Unit(const std::string& unit) {
    CdfOptions options;
    options.unit = unit;
    return options;
}

class ChartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("run.txt", RowsOfErrors({1, 2, 4, 7}));
        WriteFile("b.txt", RowsOfErrors({6, 3}));
    }
    // Returns the chart's bytes, from standard output when the name is "-" and from the file
    // otherwise. A warning on standard error fails the test too, even when the exit code is 0.
    std::string Cdf(const std::string& name, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"run.txt", "b.txt", "--pixels-per-metre", "2", "--cdf", name};
        args.insert(args.end(), more.begin(), more.end());
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return name == "-" ? run.out : ReadFile(name);
    }
    TempDir dir;
};

TEST_F(ChartsTest, SvgCurvesAreTheStepFunctionsOfEachFile) {
    const auto strokes = SvgStrokes(Bytes(Cdf("cdf.svg")));
    // Laid out from the expected curves, not from the file, so it gives the place each value
    // should have on the page.
    const ChartLayout layout = LayOutCdf(kExpectedCdf);
    const double lo = layout.x.low, hi = layout.x.high;
    // In data units: each error lifts the curve by one row's share, 1/4 for run.txt and 1/2 for
    // b.txt. The curve starts at fraction 0 on the low end of the axis and runs on at 1 to the
    // high end.
    const std::vector<std::vector<ReadPoint>> corners = {
        {{lo, 0}, {0.5, 0}, {0.5, 0.25}, {1, 0.25}, {1, 0.5}, {2, 0.5}, {2, 0.75}, {3.5, 0.75}, {3.5, 1}, {hi, 1}},
        {{lo, 0}, {1.5, 0}, {1.5, 0.5}, {3, 0.5}, {3, 1}, {hi, 1}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        std::vector<ReadPoint> expected;
        for (const ReadPoint& c : corners[i]) expected.push_back({layout.X(c.x), layout.Y(c.y)});
        SCOPED_TRACE(kExpectedCdf[i].name);
        // The index stands for both the input's position and its colour, so this also checks that
        // colours follow the order of the files.
        ExpectPoints(LongestStroke(strokes, CurveColour(i), kCurveWidth), expected);
    }
}

// Each mark rises from the axis to its curve at the value of its figure.
TEST_F(ChartsTest, SvgMarksStandAtTheMedianAndP75) {
    const auto strokes = SvgStrokes(Bytes(Cdf("cdf.svg")));
    const ChartLayout layout = LayOutCdf(kExpectedCdf);
    // At 1.5 m two of run.txt's four rows are at or below, at 2.375 m three. For b.txt both marks
    // lie between 1.5 and 3, so one row of two is below each.
    const double heights[2][2] = {{0.5, 0.75}, {0.5, 0.5}};  // the fraction at or below each mark
    for (std::size_t i = 0; i < kExpectedCdf.size(); ++i) {
        std::vector<std::vector<ReadPoint>> marks;
        // Dashes separate the marks from the solid curve of the same colour. Subpaths are pooled,
        // so it makes no difference whether the marks are one stroke or several.
        for (const SvgStroke& s : strokes)
            if (s.dashed && s.colour == CurveColour(i)) marks.insert(marks.end(), s.subpaths.begin(), s.subpaths.end());
        ASSERT_EQ(marks.size(), 2u) << kExpectedCdf[i].name;
        for (std::size_t m = 0; m < 2; ++m) {
            const double x = layout.X(kExpectedCdf[i].markers[m].x);
            // The comparison is ordered: the median's mark comes first, and each mark runs from
            // the axis up to the curve.
            ExpectPoints(marks[m], {{x, layout.bottom}, {x, layout.Y(heights[i][m])}});
        }
    }
}

TEST_F(ChartsTest, AskedPercentilesAreMarkedInsteadOfMedianAndP75) {
    const auto strokes = SvgStrokes(Bytes(Cdf("cdf.svg", {"--percentiles", "25,50,95"})));
    int marks = 0;
    // Counts the first file's marks only. Three percentiles were asked for, so five would mean
    // that the median and p75 had been added to them.
    for (const SvgStroke& s : strokes) marks += s.dashed && s.colour == CurveColour(0) ? int(s.subpaths.size()) : 0;
    EXPECT_EQ(marks, 3);
}

// The PNG holds exactly what the chart layer draws for those curves, marks,
// names and titles.
TEST_F(ChartsTest, PngDecodesToTheChartOfTheErrors) {
    const DecodedPng drawn = DecodePng(Bytes(Cdf("cdf.png")));
    const ChartPixels expected = DrawCdfPixels(kExpectedCdf, kCdfTitles, {}, Unit("m"));
    ASSERT_EQ(drawn.width, expected.width);
    ASSERT_EQ(drawn.height, expected.height);
    std::size_t differing = 0;
    // The mask leaves the low 24 bits, the colour, of each expected pixel. Differences are counted
    // so that a wrong chart gives one failure and not one for each pixel.
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) differing += drawn.pixels[i] != (expected.pixels[i] & 0xFFFFFF);
    EXPECT_EQ(differing, 0u);
    // Both colours are really there.
    for (std::size_t c = 0; c < 2; ++c)
        EXPECT_GT(std::count(drawn.pixels.begin(), drawn.pixels.end(), CurveColour(c)), 100) << c;
}

TEST_F(ChartsTest, ChartToStandardOutputIsPng) {
    const std::string piped = Cdf("-");
    // The eight bytes of the PNG signature. The name "-" has no ending to choose a format by, so
    // this is the format without one.
    EXPECT_EQ(piped.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // A second run, this time to a file: the bytes have to match, so the output must not vary
    // between runs.
    EXPECT_EQ(piped, Cdf("same.png"));
}

TEST_F(ChartsTest, PixelsWithoutScale) {
    const ToolRun run = RunTool({"run.txt", "--cdf", "cdf.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Without a scale the errors stay in pixels: the median is (2 + 4) / 2 = 3, and p75 is 4 +
    // 0.25 * 3 = 4.75.
    const std::vector<CdfCurve> pixels = {{"run.txt", {1, 2, 4, 7}, {{"median 3.00", 3}, {"p75 4.75", 4.75}}}};
    const ChartPixels expected = DrawCdfPixels(pixels, {"error (px)", "fraction of rows"}, {}, Unit("px"));
    const DecodedPng drawn = DecodePng(Bytes(ReadFile("cdf.png")));
    ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i)
        ASSERT_EQ(drawn.pixels[i], expected.pixels[i] & 0xFFFFFF) << "pixel " << i;
}

// PDF keeps its text as text: the legend's names can be searched.
TEST_F(ChartsTest, PdfKeepsTheNamesAsText) {
    // The capital ending is part of the test: the format has to be recognised whatever the case of
    // its letters.
    Cdf("cdf.PDF");
    const ProgramRun text = RunProgram({"/usr/bin/pdftotext", "-enc", "UTF-8", "cdf.PDF", "-"});
    ASSERT_EQ(text.exitCode, 0) << "pdftotext (poppler-utils) is needed: " << text.err;
    for (const char* word : {"run.txt", "b.txt", "error (m)", "median 1.50", "p75 2.38"})
        EXPECT_NE(text.out.find(word), std::string::npos) << word << " in\n" << text.out;
}

// Rows at x = 1, 2, 3 on the line; crosses on the rows of the wrong floor.
TEST_F(ChartsTest, ErrorPlotHasEveryRowAndCrossesTheWrongFloors) {
    // The two floors differ in the second and fourth rows, which gives the true flags in the
    // series below.
    WriteFile("floors.txt", "0 0\n1 2\n0 0\n3 1\n");
    const ToolRun run =
        RunTool({"run.txt", "--floors", "floors.txt", "--pixels-per-metre", "2", "--error-plot", "rows.svg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<ErrorSeries> series = {{"run.txt", {0.5, 1, 2, 3.5}, {false, true, false, true}}};
    const ChartLayout layout = LayOutErrorPlot(series);
    const auto strokes = SvgStrokes(Bytes(ReadFile("rows.svg")));
    std::vector<ReadPoint> expected;
    // Rows count from 1 on the x axis while the values are indexed from 0.
    for (std::size_t i = 0; i < 4; ++i) expected.push_back({layout.X(double(i + 1)), layout.Y(series[0].values[i])});
    ExpectPoints(LongestStroke(strokes, CurveColour(0), kErrorLineWidth), expected);
    std::vector<ReadPoint> crossCentres;
    for (const SvgStroke& s : strokes)
        if (s.colour == CurveColour(0) && std::fabs(s.width - kCrossWidth) < 1e-9)
            for (std::size_t k = 0; k + 1 < s.subpaths.size(); k += 2)
                crossCentres.push_back({(s.subpaths[k][0].x + s.subpaths[k][1].x) / 2,
                                        (s.subpaths[k][0].y + s.subpaths[k][1].y) / 2});
    // Crosses have to sit on the line's own points for rows 2 and 4, in that order, and nowhere
    // else.
    ExpectPoints(crossCentres, {expected[1], expected[3]});
}

TEST_F(ChartsTest, ErrorPlotPngIsTheChartOfTheRows) {
    const ToolRun run = RunTool({"run.txt", "b.txt", "--error-plot", "rows.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Values keep the order of the rows, so b.txt is 6, 3 here, where the CDF above lists it
    // ascending. The empty flags stand for an input without floors.
    const std::vector<ErrorSeries> series = {{"run.txt", {1, 2, 4, 7}, {}}, {"b.txt", {6, 3}, {}}};
    const ChartPixels expected = DrawErrorPlotPixels(series, {"row", "error (px)"});
    const DecodedPng drawn = DecodePng(Bytes(ReadFile("rows.png")));
    ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i)
        ASSERT_EQ(drawn.pixels[i], expected.pixels[i] & 0xFFFFFF) << "pixel " << i;
}

class ChartFailureTest : public ChartsTest, public ::testing::WithParamInterface<ToolFailure> {
protected:
    void SetUp() override {
        // This override replaces the inherited SetUp, so the inputs exist only because it is
        // called here.
        ChartsTest::SetUp();
        // Gives ExpectFailure something to lose: it compares the folder before and after, so a
        // chart overwritten by a failed run is noticed.
        WriteFile("old.svg", "the previous chart");
    }
};

TEST_P(ChartFailureTest, SaysWhyAndWritesNothing) { ExpectFailure(GetParam(), dir.Path()); }

// Arguments that cannot work exit with 2, files that cannot be read or created with 1. "./c.svg"
// and "c.svg" are one file spelled two ways, so comparing the names as typed would not catch the
// clash.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartFailureTest,
    ::testing::Values(
        ToolFailure{"OtherEnding", {"run.txt", "--cdf", "cdf.jpg"}, 2, "--cdf: 'cdf.jpg' ends in none of .png, .svg, .pdf"},
        ToolFailure{"NoEnding", {"run.txt", "--error-plot", "plot"}, 2, "--error-plot: 'plot' ends in none of"},
        ToolFailure{"EndingOnly", {"run.txt", "--cdf", "cdf.svg.txt"}, 2, "ends in none of"},
        ToolFailure{"ChartAndFiguresOnStandardOutput", {"run.txt", "--cdf", "-", "--stats"}, 2,
                    "the CDF and the figures cannot both go to standard output ('-')"},
        ToolFailure{"ChartAndRowsOnStandardOutput", {"run.txt", "--error-plot", "-", "--rows-csv", "-"}, 2,
                    "the rows and the error plot cannot both go to standard output ('-')"},
        ToolFailure{"TwoChartsInOneFile", {"run.txt", "--cdf", "c.svg", "--error-plot", "./c.svg"}, 2,
                    "the CDF and the error plot cannot both go to 'c.svg'"},
        ToolFailure{"ChartOverAnInput", {"run.txt", "--samples", "old.svg", "--cdf", "old.svg"}, 2,
                    "output 'old.svg' is the input file 'old.svg'"},
        ToolFailure{"ChartIntoMissingFolder", {"run.txt", "--cdf", "none/c.svg"}, 1, "cannot create 'none/c.svg'"},
        ToolFailure{"SecondInputMissing", {"run.txt", "none.txt", "--cdf", "old.svg"}, 1,
                    "cannot read results file 'none.txt'"}),
    CaseNamed());

// Past the file size limit the old chart stays whole under its name.
TEST_F(ChartsTest, AFailedWriteLeavesTheOldChart) {
    WriteFile("cdf.pdf", "the previous chart");
    // Ignoring SIGXFSZ makes a write past the limit fail with an error that the tool can report;
    // by default the signal would end the process. The limit is one block, less than the chart
    // needs.
    const ToolRun run = RunTool({"run.txt", "b.txt", "--cdf", "cdf.pdf"}, "", "trap '' XFSZ; ulimit -f 1;");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quivale-plot: cannot write 'cdf.pdf': File too large\n");
    EXPECT_EQ(ReadFile("cdf.pdf"), "the previous chart");
    // The two inputs and the old chart: a partly written or temporary file left behind would make
    // a fourth.
    EXPECT_EQ(ListFolder(dir.Path()).size(), 3u);
}

}  // namespace
