// The CDF chart of dense runs against the chart of every step, as pictures:
// PNG decoded, SVG drawn by librsvg (rsvg-convert), PDF by poppler's two
// renderers (pdftoppm, pdftocairo), at one pixel per chart unit. Away from
// the dense pixel columns the two pictures are the same pixel for pixel; in
// them no pixel differs by more than a curve moved by a tenth of a pixel can
// change it. pdftoppm's rasterizer moves every stroke's edges onto whole
// pixels, so that a tenth of a pixel can flip a whole pixel in its pictures
// of either drawing: its pictures are held to the first rule only.
#include <algorithm>
#include <map>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/cdf_steps.h"
#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart_reading.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const AxisTitles kTitles{"error (m)", "fraction of rows"};

std::vector<CdfCurve> DenseAndSparseRuns() {
    std::mt19937 random(7);
    std::gamma_distribution<double> gamma(2, 1);
    std::lognormal_distribution<double> lognormal(0.3, 0.8);
    CdfCurve a{"a.csv", {}, {{"median", 1.7}}}, b{"b.csv", {}, {}}, c{"c.csv", {}, {}};
    for (int i = 0; i < 30000; ++i) {
        a.values.push_back(gamma(random));
        b.values.push_back(lognormal(random));
    }
    for (int i = 0; i < 40; ++i) c.values.push_back(0.25 * i);  // a step every few pixels
    return {a, b, c};
}

// The pixel columns holding more than four steps of a curve.
std::set<int> DenseColumns(const std::vector<CdfCurve>& curves, const ChartLayout& layout) {
    std::set<int> dense;
    for (const CdfCurve& curve : curves) {
        std::vector<double> sorted = curve.values;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        std::map<int, int> steps;
        for (double v : sorted) ++steps[int(std::floor(layout.X(v)))];
        for (const auto& [column, count] : steps)
            if (count > int(chart::kMostExactSteps)) dense.insert(column);
    }
    return dense;
}

enum class Renderer { Cairo, Librsvg, Pdftoppm, Pdftocairo };

struct Way {
    ChartFormat format;
    Renderer renderer;
    const char* name;
    bool smooth;  // no snapping of edges to whole pixels
};

void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

DecodedPng Picture(const Way& way, const ChartBytes& bytes) {
    if (way.renderer == Renderer::Cairo) return DecodePng(bytes);
    TempDir dir;
    const bool svg = way.format == ChartFormat::Svg;
    WriteFile(dir.File(svg ? "chart.svg" : "chart.pdf"), std::string(bytes.begin(), bytes.end()));
    const std::string pdfTool = way.renderer == Renderer::Pdftoppm ? "/usr/bin/pdftoppm" : "/usr/bin/pdftocairo";
    const std::vector<std::string> command =
        svg ? std::vector<std::string>{"/usr/bin/rsvg-convert", "-f", "png", "-o", "chart.png", "chart.svg"}
            : std::vector<std::string>{pdfTool, "-r", "72", "-png", "-singlefile", "chart.pdf", "chart"};
    const ProgramRun run = RunProgram(command);
    EXPECT_TRUE(run.started) << command[0] << " (librsvg2-bin, poppler-utils) is needed";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string png = ReadFile(dir.File("chart.png"));
    return DecodePng({png.begin(), png.end()});
}

int ChannelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

class CdfPictureTest : public ::testing::TestWithParam<Way> {};

// A tenth of a pixel moves an edge across a tenth of a pixel's area: a
// tenth of the intensity; the rasterizers sample a pixel in rows of 1/15
// (cairo) or 1/16 (poppler), which adds one row's worth.
constexpr int kMostDifference = int(255 * (0.1 + 1 / 15.0));
constexpr int kReach = 2;  // pixels either side of a dense column that a 2-unit curve's change can touch

TEST_P(CdfPictureTest, DenseColumnsStayWithinATenthOfAPixelAndNothingElseChanges) {
    const Way way = GetParam();
    const std::vector<CdfCurve> curves = DenseAndSparseRuns();
    const ChartLayout layout = LayOutCdf(curves);
    const std::set<int> dense = DenseColumns(curves, layout);
    ASSERT_GT(dense.size(), 20u);
    CdfOptions everyStep;
    everyStep.everyStep = true;
    const DecodedPng drawn = Picture(way, DrawCdf(curves, kTitles, way.format));
    const DecodedPng exact = Picture(way, DrawCdf(curves, kTitles, way.format, ChartStyle{}, everyStep));
    ASSERT_EQ(drawn.width, 800);
    ASSERT_EQ(exact.width, 800);
    ASSERT_EQ(drawn.height, exact.height);
    int worstAway = 0, worstDense = 0;
    for (int x = 0; x < drawn.width; ++x) {
        const auto near = dense.lower_bound(x - kReach);
        const bool nearDense = near != dense.end() && *near <= x + kReach;
        for (int y = 0; y < drawn.height; ++y) {
            const int d = ChannelDifference(drawn.At(x, y), exact.At(x, y));
            (nearDense ? worstDense : worstAway) = std::max(nearDense ? worstDense : worstAway, d);
        }
    }
    EXPECT_EQ(worstAway, 0);
    if (way.smooth) {
        EXPECT_LE(worstDense, kMostDifference);
    }
    EXPECT_GT(worstDense, 0) << "the dense columns were drawn step by step";
}

// With no dense column the drawing is the drawing of every step.
TEST_P(CdfPictureTest, SparseRunsAreDrawnStepByStep) {
    const Way way = GetParam();
    const std::vector<CdfCurve> curves = {DenseAndSparseRuns()[2], {"d.csv", {0.1, 0.2, 0.2, 3, 7}, {}}};
    CdfOptions everyStep;
    everyStep.everyStep = true;
    const DecodedPng drawn = Picture(way, DrawCdf(curves, kTitles, way.format));
    const DecodedPng exact = Picture(way, DrawCdf(curves, kTitles, way.format, {}, everyStep));
    ASSERT_EQ(drawn.width, 800);
    EXPECT_EQ(drawn.pixels, exact.pixels);
}

INSTANTIATE_TEST_SUITE_P(Formats, CdfPictureTest,
                         ::testing::Values(Way{ChartFormat::Png, Renderer::Cairo, "Png", true},
                                           Way{ChartFormat::Svg, Renderer::Librsvg, "SvgByLibrsvg", true},
                                           Way{ChartFormat::Pdf, Renderer::Pdftoppm, "PdfByPdftoppm", false},
                                           Way{ChartFormat::Pdf, Renderer::Pdftocairo, "PdfByPdftocairo", true}),
                         [](const ::testing::TestParamInfo<Way>& param) { return std::string(param.param.name); });

}  // namespace
