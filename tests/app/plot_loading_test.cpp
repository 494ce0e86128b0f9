// quivale-plot loads the charts, and with them cairo and its X, font and
// image libraries, only when it draws a chart: the dynamic loader's own
// account (LD_DEBUG=files) of every library the program opened.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

std::string LoaderAccount(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {QUIVALE_PLOT_EXE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const ProgramRun run = RunProgram(argv, {{"LD_DEBUG", std::string("files")}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.err;
}

TEST(PlotLoading, OpensCairoOnlyWhenAChartIsDrawn) {
    TempDir dir;
    const std::string results = std::string(QUIVALE_SOURCE_DIR) + "/docs/example-results.txt";
    const std::string plotOnly = LoaderAccount({results, "-o", "plot.png", "--stats"});
    EXPECT_EQ(plotOnly.find("libcairo"), std::string::npos);
    EXPECT_EQ(plotOnly.find("libquivale-charts"), std::string::npos);
    EXPECT_EQ(plotOnly.find("libX11"), std::string::npos);
    const std::string withChart = LoaderAccount({results, "-o", "plot.png", "--cdf", "cdf.svg"});
    EXPECT_NE(withChart.find("libquivale-charts"), std::string::npos);
    EXPECT_NE(withChart.find("libcairo"), std::string::npos);
}

}  // namespace
