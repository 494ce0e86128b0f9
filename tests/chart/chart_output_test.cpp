/*
 * Draws both chart kinds from small fixed inputs and checks the bytes or pixels that come back.
 * Draw and DrawPixels choose the drawing call by Kind, so the tests of ChartOutputTest run once
 * for each kind. PNG bytes go through DecodePng; PDF bytes go through PdfText, which writes them
 * to a temporary directory and runs a poppler tool from /usr/bin on them. The remaining tests
 * cover a fixed PDF date, awkward names, styles that must throw ChartError, and charts with no
 * data or hardly any room.
 */
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart_reading.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const AxisTitles kTitles{"error (m)", "fraction of rows"};

// The PDF test searches for these names and mark labels word for word, so a change here needs the
// same change there.
std::vector<CdfCurve> TwoCurves() {
    return {{"first.txt", {1, 2, 3, 4}, {{"median 2.5", 2.5}, {"p75 3.25", 3.25}}}, {"second.txt", {2, 6}, {}}};
}

// Flags may be fewer than rows: first.txt marks only its second row, and second.txt marks none.
std::vector<ErrorSeries> TwoSeries() {
    return {{"first.txt", {1, 2, 3, 4}, {false, true}}, {"second.txt", {2, 6}, {}}};
}

// Built from a range, not a C string, so zero bytes inside a PNG or PDF do not cut it short.
std::string Text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

enum class Kind { Cdf, ErrorPlot };

const char* KindName(Kind kind) { return kind == Kind::Cdf ? "Cdf" : "ErrorPlot"; }
void PrintTo(Kind kind, std::ostream* os) { *os << KindName(kind); }

std::vector<unsigned char> Draw(Kind kind, ChartFormat format, const ChartStyle& style = {}) {
    return kind == Kind::Cdf ? DrawCdf(TwoCurves(), kTitles, format, style)
                             : DrawErrorPlot(TwoSeries(), kTitles, format, style);
}

ChartPixels DrawPixels(Kind kind, const ChartStyle& style = {}) {
    return kind == Kind::Cdf ? DrawCdfPixels(TwoCurves(), kTitles, style) : DrawErrorPlotPixels(TwoSeries(), kTitles, style);
}

// The words of a PDF as poppler reads them: what search and copy see.
std::string PdfText(const std::vector<unsigned char>& pdf, const std::string& tool = "pdftotext") {
    // The commands below name chart.pdf without a directory, so the tool finds it only when it
    // runs in this temporary directory.
    TempDir dir;
    WriteFile(dir.File("chart.pdf"), Text(pdf));
    const std::string program = "/usr/bin/" + tool;
    // The "-" sends pdftotext's result to standard output, where run.out collects it, and UTF-8
    // lets names with accents be compared byte for byte. The other tool, pdffonts, prints its
    // table there without being asked.
    const std::vector<std::string> command = tool == "pdftotext"
                                                 ? std::vector<std::string>{program, "-enc", "UTF-8", "chart.pdf", "-"}
                                                 : std::vector<std::string>{program, "chart.pdf"};
    const ProgramRun run = RunProgram(command);
    // EXPECT and not ASSERT, because ASSERT leaves with a plain return and this function has to
    // return a string. After a failure the caller goes on with whatever was read.
    EXPECT_TRUE(run.started) << tool << " (poppler-utils) is needed";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

class ChartOutputTest : public ::testing::TestWithParam<Kind> {};

TEST_P(ChartOutputTest, EachFormatIsWhatItsNameSays) {
    const std::string png = Text(Draw(GetParam(), ChartFormat::Png));
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const std::string svg = Text(Draw(GetParam(), ChartFormat::Svg));
    EXPECT_EQ(svg.substr(0, 5), "<?xml");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // One chart unit is one px here and one point in the PDF's MediaBox below, so the default
    // style gives 800 by 500 in both.
    EXPECT_NE(svg.find("width=\"800px\" height=\"500px\""), std::string::npos);
    const std::string pdf = Text(Draw(GetParam(), ChartFormat::Pdf));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 800 500 ]"), std::string::npos);
}

// PDF text stays text, in the embedded font, so it can be searched and copied.
TEST_P(ChartOutputTest, PdfEmbedsItsFontAndKeepsTheTextAsText) {
    const std::vector<unsigned char> pdf = Draw(GetParam(), ChartFormat::Pdf);
    EXPECT_NE(Text(pdf).find("/FontFile"), std::string::npos);
    const std::string fonts = PdfText(pdf, "pdffonts");
    EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
    // One yes each for pdffonts' emb, sub and uni columns. The last is the map from glyphs back to
    // characters, which searching and copying rely on.
    EXPECT_NE(fonts.find("yes yes yes"), std::string::npos) << "embedded, subset, with Unicode: " << fonts;
    const std::string text = PdfText(pdf);
    for (const char* word : {"error (m)", "fraction of rows", "first.txt", "second.txt"})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in:\n" << text;
    // Only the CDF has marks and an axis of fractions. Its ticks keep the one decimal of their 0.2
    // step, hence "0.0" and "1.0" and not "0" and "1".
    if (GetParam() == Kind::Cdf)
        for (const char* word : {"median 2.5", "p75 3.25", "0.0", "0.2", "1.0"})
            EXPECT_NE(text.find(word), std::string::npos) << word << " in:\n" << text;
    else
        EXPECT_NE(text.find("wrong floor"), std::string::npos) << text;
}

// Cairo writes SVG text as glyph outlines: symbols in <defs>, placed by <use>.
TEST_P(ChartOutputTest, SvgTextIsGlyphOutlines) {
    const std::string svg = Text(Draw(GetParam(), ChartFormat::Svg));
    EXPECT_EQ(svg.find("<text"), std::string::npos);
    EXPECT_NE(svg.find("<symbol overflow=\"visible\" id=\"glyph"), std::string::npos);
    EXPECT_NE(svg.find("<use xlink:href=\"#glyph"), std::string::npos);
}

// The window's pixels are the PNG's, opaque, in 0xFFRRGGBB.
TEST_P(ChartOutputTest, PixelsAreThePngsPixels) {
    // Differs from the default in all three values, so a drawing call that ignored the style would
    // not match.
    const ChartStyle style{640, 400, 12};
    const ChartPixels pixels = DrawPixels(GetParam(), style);
    const DecodedPng png = DecodePng(Draw(GetParam(), ChartFormat::Png, style));
    ASSERT_EQ(pixels.width, 640);
    ASSERT_EQ(pixels.height, 400);
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 400);
    // The loop indexes both vectors with the same i, so their sizes have to agree before it
    // starts.
    ASSERT_EQ(pixels.pixels.size(), png.pixels.size());
    // Counted and checked once after the loop: 640 x 400 is 256000 pixels, and an EXPECT for each
    // could flood the output.
    std::size_t differing = 0, transparent = 0;
    for (std::size_t i = 0; i < png.pixels.size(); ++i) {
        // The comparison adds 0 or 1. The mask drops the alpha byte, which DecodePng does not
        // keep; alpha is checked on its own in the next line.
        differing += (pixels.pixels[i] & 0xFFFFFF) != png.pixels[i];
        transparent += (pixels.pixels[i] >> 24) != 0xFF;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(transparent, 0u);
    EXPECT_EQ(pixels.pixels[0], 0xFFFFFFFFu);  // white background
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartOutputTest, ::testing::Values(Kind::Cdf, Kind::ErrorPlot),
                         [](const ::testing::TestParamInfo<Kind>& param) { return KindName(param.param); });

// With SOURCE_DATE_EPOCH the PDF's date is that time and the same chart gives
// the same bytes.
TEST(ChartOutput, PdfIsTheSameForTheSameSourceDate) {
    // 86400 seconds is one day after the start of 1970, so the date must read 19700102000000. The
    // final 1 replaces a value that is already set.
    setenv("SOURCE_DATE_EPOCH", "86400", 1);
    const std::string first = Text(Draw(Kind::Cdf, ChartFormat::Pdf));
    // PDF dates count whole seconds. Without the wait, two drawings in the same second could agree
    // even if they took the time from the clock.
    sleep(1);
    const std::string second = Text(Draw(Kind::Cdf, ChartFormat::Pdf));
    // Cleared before the first ASSERT, which may leave the test early; otherwise the variable
    // would stay set for later tests in this process.
    unsetenv("SOURCE_DATE_EPOCH");
    const auto date = first.find("/CreationDate (");
    ASSERT_NE(date, std::string::npos);
    EXPECT_NE(first.substr(date, 40).find("19700102000000"), std::string::npos) << first.substr(date, 40);
    EXPECT_EQ(first, second);
}

// Names come from file names and may be any bytes; cairo would refuse to draw
// anything after a string that is not UTF-8.
TEST(ChartText, NamesThatAreNotUtf8AreDrawnWithReplacementCharacters) {
    // The byte ff never occurs in UTF-8, and 01 is valid there but is a control character. Each
    // must become one U+FFFD, the bytes EF BF BD, while the well-formed c3 a9 must come through
    // unchanged.
    const std::vector<CdfCurve> curves{{"bad\xff" "name\x01.txt", {1, 2}, {}}, {"caf\xc3\xa9.txt", {3}, {}}};
    const std::string text = PdfText(DrawCdf(curves, kTitles, ChartFormat::Pdf));
    EXPECT_NE(text.find("bad\xEF\xBF\xBDname\xEF\xBF\xBD.txt"), std::string::npos) << text;
    EXPECT_NE(text.find("caf\xc3\xa9.txt"), std::string::npos) << text;
}

// A name too long for the legend loses its middle, keeping both ends.
TEST(ChartText, LongNamesAreShortenedInTheMiddle) {
    const std::string name = "start" + std::string(300, 'x') + "end.txt";
    const std::string text = PdfText(DrawCdf({{name, {1}, {}}}, kTitles, ChartFormat::Pdf));
    EXPECT_EQ(text.find(name), std::string::npos);
    // U+2026, the ellipsis, in UTF-8. The start of the name must come before it and the end after
    // it, each with some of the x's, so the cut lies within the run of 300.
    const auto ellipsis = text.find("\xE2\x80\xA6");
    ASSERT_NE(ellipsis, std::string::npos) << text;
    EXPECT_NE(text.substr(0, ellipsis).find("startxx"), std::string::npos) << text;
    EXPECT_NE(text.find("xxend.txt", ellipsis), std::string::npos) << text;
}

// The message is a part of what() that must appear for every format.
struct BadStyle {
    ChartStyle style;
    const char* message;
};

void PrintTo(const BadStyle& c, std::ostream* os) {
    *os << c.style.width << " x " << c.style.height << " font " << c.style.fontSize;
}

class BadStyleTest : public ::testing::TestWithParam<BadStyle> {};

TEST_P(BadStyleTest, IsRefusedWithAMessage) {
    const BadStyle& c = GetParam();
    for (ChartFormat format : {ChartFormat::Png, ChartFormat::Svg, ChartFormat::Pdf}) {
        // Caught by hand because EXPECT_THROW would check the type but not the text. An exception
        // of another type leaves the test body and fails it.
        try {
            DrawCdf(TwoCurves(), kTitles, format, c.style);
            ADD_FAILURE() << "drawn";
        } catch (const ChartError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // Covers the other chart kind and the way to pixels, which takes no format.
    EXPECT_THROW(DrawErrorPlotPixels(TwoSeries(), kTitles, c.style), ChartError);
}

// 99 and 10001 lie just outside the limits of 100 and 10000. NaN has its own row because
// comparisons such as less-than are false for it, so a plain range test could let it pass.
INSTANTIATE_TEST_SUITE_P(Table, BadStyleTest,
                         ::testing::Values(BadStyle{{99, 500, 13}, "chart size 99 x 500 is outside 100 to 10000"},
                                           BadStyle{{800, 10001, 13}, "chart size 800 x 10001"},
                                           BadStyle{{-1, 0, 13}, "chart size -1 x 0"},
                                           BadStyle{{800, 500, 0}, "font size"},
                                           BadStyle{{800, 500, std::nan("")}, "font size"}));

// Nothing to show still gives a chart: axes, and names in the legend.
TEST(ChartOutput, EmptyInputsGiveAChartOfTheSize) {
    const ChartStyle small{100, 100, 13};
    // No curve at all, a curve with a mark but no values, and a curve whose only value is not
    // finite and so leaves nothing to draw.
    const std::vector<std::vector<CdfCurve>> cdfs{{}, {{"empty.txt", {}, {{"median", 1}}}}, {{"nan.txt", {std::nan("")}, {}}}};
    for (const auto& curves : cdfs) {
        const DecodedPng png = DecodePng(DrawCdf(curves, kTitles, ChartFormat::Png, small));
        EXPECT_EQ(png.width, 100);
        EXPECT_EQ(png.height, 100);
    }
    // Here there are more flags than rows: one flag and no error.
    const DecodedPng png = DecodePng(DrawErrorPlot({{"empty.txt", {}, {true}}}, kTitles, ChartFormat::Png));
    EXPECT_EQ(png.width, 800);
}

// Text larger than the chart leaves a plot area of one unit, not a crash.
TEST(ChartOutput, TheLargestFontOnTheSmallestChartStillDraws) {
    const ChartStyle crowded{100, 100, 100};
    for (Kind kind : {Kind::Cdf, Kind::ErrorPlot}) {
        // DecodePng gives width 0 for bytes it cannot read, so a width of 100 also shows that the
        // PNG is whole.
        EXPECT_EQ(DecodePng(Draw(kind, ChartFormat::Png, crowded)).width, 100);
        EXPECT_EQ(Text(Draw(kind, ChartFormat::Pdf, crowded)).substr(0, 5), "%PDF-");
    }
}

}  // namespace
