// quivale-plot's inputs that are not ordinary files of the expected kind:
// pipes, text with byte-order marks, maps in other BMP layouts or with
// harmless PNG defects, numbers written in other ways.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/image_files.h"
#include "plot_tool_run.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// A shell command line, for process substitution.
ProgramRun Shell(const std::string& command) {
    return RunProgram({"/bin/bash", "-c", command}, {{"PLOT", std::string(QUIVALE_PLOT_EXE)}});
}

class PlotInputTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(PlotInputTest, ReadsResultsFromAPipe) {
    const ProgramRun run = Shell("exec \"$PLOT\" <(printf '0 0 3 4\\n0 0 6 8\\n') --stats");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "rows                2");
    EXPECT_NE(run.out.find("max            10.000 px"), std::string::npos) << run.out;
}

TEST_F(PlotInputTest, APipeThatGivesNothingUsableIsStoppedWithOneLine) {
    const ProgramRun run = Shell("exec \"$PLOT\" <(yes 'no numbers here') --stats");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("64 MiB went by without a usable line"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(PlotInputTest, AUtf8MarkIsSkipped) {
    WriteFile("results.txt", "\xEF\xBB\xBF" "3 4 0 0\n");
    const ToolRun run = RunTool({"results.txt", "--rows-csv", "rows.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile("rows.csv"), "row,x1,y1,x2,y2,distance_px\n1,3,4,0,0,5.000\n");
}

TEST_F(PlotInputTest, AUtf16FileIsNamedInAWarning) {
    WriteFile("results.txt", std::string("\xFF\xFE" "1\0 \0" "2\0 \0" "3\0 \0" "4\0\n\0", 18));
    WriteFile("samples.txt", std::string("1\0,\0" "2\0\n\0", 8));
    const ToolRun run = RunTool({"results.txt", "--samples", "samples.txt", "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err,
              "quivale-plot: warning: results file 'results.txt' is UTF-16; only ASCII or UTF-8 text is read, "
              "so it gives nothing\n"
              "quivale-plot: warning: samples file 'samples.txt' is UTF-16; only ASCII or UTF-8 text is read, "
              "so it gives nothing\n");
}

TEST_F(PlotInputTest, AScaleWithBlanksAroundItIsANumber) {
    WriteFile("results.txt", "0 0 30 40\n");
    const ToolRun run = RunTool({"results.txt", "--stats", "--pixels-per-metre", "20 "});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("2.500 m"), std::string::npos) << run.out;
}

// A PNG with a damaged text chunk: readers warn and go on; the plot says
// nothing and draws the map.
TEST_F(PlotInputTest, APngWarningIsNotPrinted) {
    PixelImage map;
    map.width = 40;
    map.height = 30;
    map.pixels.assign(40 * 30, raster::MakePixel(10, 200, 30));
    ASSERT_TRUE(SavePng("map.png", map));
    std::string png = ReadFile("map.png");
    const std::string text("\0\0\0\x04tEXtabcd\xDE\xAD\xBE\xEF", 16);  // a wrong checksum
    png.insert(33, text);  // after the header chunk
    WriteFile("damaged.png", png);
    WriteFile("results.txt", "5 5 10 10\n");
    const ToolRun run = RunTool({"results.txt", "--map", "damaged.png", "-o", "plot.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    PixelImage drawn;
    ASSERT_TRUE(LoadImageFile("plot.png", drawn));
    EXPECT_EQ(drawn.width, 40);
    EXPECT_EQ(drawn.At(39, 0), raster::MakePixel(10, 200, 30));
}

}  // namespace
