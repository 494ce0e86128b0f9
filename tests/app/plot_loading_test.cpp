// quivale-plot loads the charts, and with them cairo and its X, font and
// image libraries, only when it draws a chart, and otherwise (linked for its
// start) only the C library and ISA-L (which Debian ships shared only): the
// dynamic loader's own account
// (LD_DEBUG=files) of every library the program opened. A chart that fails
// in the module, whose C++ runtime is not the program's, is still one line.
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// The libraries the loader opened, by their names as it gives them.
std::vector<std::string> LibrariesOpened(const std::string& account) {
    std::vector<std::string> names;
    const std::string mark = "file=";
    for (std::size_t at = account.find(mark); at != std::string::npos; at = account.find(mark, at)) {
        at += mark.size();
        const std::size_t end = account.find_first_of(" \t\n[", at);
        names.push_back(account.substr(at, end - at));
    }
    return names;
}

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
    // The sanitizer and fuzz builds link it shared.
    if (QUIVALE_PLOT_STATIC) {
        for (const std::string& library : LibrariesOpened(plotOnly)) {
            EXPECT_TRUE(library.rfind("libc.so", 0) == 0 || library.rfind("libm.so", 0) == 0 ||
                        library.rfind("libisal.so", 0) == 0)
                << library;
        }
    }
}

TEST(PlotLoading, AChartThatFailsInTheModuleIsOneLine) {
    TempDir dir;
    const std::string results = std::string(QUIVALE_SOURCE_DIR) + "/docs/example-results.txt";
    const ProgramRun run = RunProgram({QUIVALE_PLOT_EXE, results, "--cdf", "cdf.png", "--log-x", "--x-max", "0.0001"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quivale-plot: the x axis' end lies below its start\n");
    EXPECT_NE(access("cdf.png", F_OK), 0);
}

}  // namespace
