// The CDF's legend, axes and band: each legend entry names its run, its
// rows and its figures; a run without rows says so; --x-max and --log-x lay
// the x axis out; the Dvoretzky-Kiefer-Wolfowitz band has its width; errors
// near the largest double still give a chart of short labels.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/palette.h"
#include "chart_reading.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const AxisTitles kTitles{"error (m)", "fraction of rows"};

std::string PdfText(const ChartBytes& pdf) {
    TempDir dir;
    WriteFile(dir.File("chart.pdf"), std::string(pdf.begin(), pdf.end()));
    const ProgramRun run = RunProgram({"/usr/bin/pdftotext", "-enc", "UTF-8", dir.File("chart.pdf"), "-"});
    EXPECT_EQ(run.exitCode, 0) << "pdftotext (poppler-utils) is needed: " << run.err;
    return run.out;
}

CdfOptions InMetres() {
    CdfOptions options;
    options.unit = "m";
    return options;
}

TEST(CdfLegend, NamesEachRunWithItsRowsAndFigures) {
    const std::vector<CdfCurve> curves{{"a.txt", {1, 2, 3, 4}, {{"median 2.50", 2.5}, {"p75 3.25", 3.25}}},
                                       {"b.txt", {}, {}}, {"c.txt", {7}, {}}};
    const std::string text = PdfText(DrawCdf(curves, kTitles, ChartFormat::Pdf, {}, InMetres()));
    for (const char* entry : {"a.txt (n = 4): median 2.50, p75 3.25 m", "b.txt (n = 0): no rows", "c.txt (n = 1)"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry << " in\n" << text;
    EXPECT_EQ(text.find("\nno rows\n"), std::string::npos) << "a note, though some runs have rows";
}

// With no rows at all the plot area says so; the axes stay.
TEST(CdfLegend, AChartWithoutRowsSaysSo) {
    for (const std::vector<CdfCurve>& curves : {std::vector<CdfCurve>{}, std::vector<CdfCurve>{{"a.txt", {}, {}}}}) {
        const std::string text = PdfText(DrawCdf(curves, kTitles, ChartFormat::Pdf));
        EXPECT_NE(text.find("no rows"), std::string::npos) << text;
        EXPECT_NE(text.find("fraction of rows"), std::string::npos) << text;
    }
}

// A one-column figure: the figures wrap under the name rather than run off.
TEST(CdfLegend, FiguresWrapUnderTheNameOnASmallChart) {
    const std::vector<CdfCurve> curves{{"walk-a.txt", {1, 2, 3, 4},
                                        {{"p50 2.50", 2.5}, {"p75 3.25", 3.25}, {"p95 3.85", 3.85}}}};
    const std::string text =
        PdfText(DrawCdf(curves, kTitles, ChartFormat::Pdf, ChartStyleOfSize(252, 180), InMetres()));
    EXPECT_NE(text.find("walk-a.txt"), std::string::npos) << text;
    for (const char* figure : {"p50 2.50", "p75 3.25", "p95 3.85 m"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " in\n" << text;
}

TEST(ChartStyleOfSize, KeepsTextReadableAtOneColumnOfAPaper) {
    EXPECT_EQ(ChartStyleOfSize(800, 500).fontSize, ChartStyle{}.fontSize);
    EXPECT_EQ(ChartStyleOfSize(252, 180).fontSize, 8);
    EXPECT_EQ(ChartStyleOfSize(1600, 1000).fontSize, 13);
    EXPECT_DOUBLE_EQ(ChartStyleOfSize(600, 400).fontSize, 9.75);
}

TEST(CdfAxis, EndsAtTheXMaxGiven) {
    CdfOptions options;
    options.xMax = 2.5;
    const ChartLayout layout = LayOutCdf({{"a.txt", {1, 2, 30}, {}}}, {}, options);
    EXPECT_EQ(layout.x.high, 2.5);
    EXPECT_LE(layout.x.ticks.values.back(), 2.5);
    EXPECT_EQ(layout.X(2.5), layout.right);
}

TEST(CdfAxis, LogAxisHasEvenDecades) {
    CdfOptions options;
    options.logX = true;
    const ChartLayout layout = LayOutCdf({{"a.txt", {0, 0.3, 2, 40, 700}, {}}}, {}, options);
    EXPECT_EQ(layout.x.ticks.values, (std::vector<double>{0.1, 1, 10, 100, 1000}));
    EXPECT_EQ(layout.x.low, 0.1);
    EXPECT_EQ(layout.x.high, 1000);
    EXPECT_NEAR(layout.X(10) - layout.X(1), layout.X(1000) - layout.X(100), 1e-9);
    EXPECT_EQ(layout.x.Label(0), "0.1");
    EXPECT_EQ(layout.x.Label(4), "1000");
}

// Around a level step the band reaches eps = sqrt(ln(2 / 0.05) / 200) = 0.136
// above and below the curve at 95 % for 100 rows.
TEST(CdfBand, ReachesEpsilonAboveAndBelowTheCurve) {
    std::vector<double> values;
    for (int i = 0; i < 100; ++i) values.push_back(i < 50 ? 1 + i * 0.01 : 5 + i * 0.01);
    CdfOptions options;
    options.bandLevel = 95;
    const std::vector<CdfCurve> curves{{"a.txt", values, {}}};
    const ChartLayout layout = LayOutCdf(curves, {}, options);
    const DecodedPng png = DecodePng(DrawCdf(curves, kTitles, ChartFormat::Png, {}, options));
    const double eps = std::sqrt(std::log(40.0) / 200), x = layout.X(3.3);  // on the level at 0.5
    const auto tinted = [&](double fraction) {
        return png.At(int(x), int(std::floor(layout.Y(fraction)))) != 0xFFFFFF;
    };
    EXPECT_TRUE(tinted(0.5 + eps * 0.8));
    EXPECT_TRUE(tinted(0.5 - eps * 0.8));
    EXPECT_FALSE(tinted(0.5 + eps * 1.25));
    EXPECT_FALSE(tinted(0.5 - eps * 1.25));
    EXPECT_FALSE(DecodePng(DrawCdf(curves, kTitles, ChartFormat::Png)).At(int(x), int(layout.Y(0.5 + eps * 0.8))) !=
                 0xFFFFFF)
        << "no band unless asked";
}

// Errors near the largest double: a power-of-ten unit in the title and
// short tick labels, not 300 digits or labels piled on the left edge.
TEST(CdfAxis, ErrorsNearTheLargestDoubleGiveAReadableChart) {
    const std::vector<CdfCurve> curves{{"a.txt", {1.7e308, 1e308, 5}, {{"median 1e308", 1e308}}}};
    const ChartLayout layout = LayOutCdf(curves);
    EXPECT_TRUE(std::isfinite(layout.x.high));
    EXPECT_GT(layout.x.ticks.values.size(), 2u);
    for (std::size_t i = 0; i < layout.x.ticks.values.size(); ++i) EXPECT_LE(layout.x.Label(i).size(), 4u);
    EXPECT_LT(layout.X(1e308 / 1e306), layout.X(1.7e308 / 1e306));
    const std::string text = PdfText(DrawCdf(curves, kTitles, ChartFormat::Pdf));
    EXPECT_NE(text.find("error (m) \xC3\x97 1e306"), std::string::npos) << text;
}

}  // namespace
