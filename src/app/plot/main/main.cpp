// quivale-plot: the viewer's plot of a results file as a PNG, the position
// errors of its rows with their figures and charts, and points in metres
// turned into plan pixels, from the command line and without a display.
#include <cstdio>

#include "app/plot/plot_error.h"
#include "app/plot/plot_options.h"
#include "app/plot/plot_run.h"

namespace {

int Refused(int exitCode, const std::string& problem) {
    std::fprintf(stderr, "quivale-plot: %s\n", problem.c_str());
    if (exitCode == kExitUsage) std::fputs("Try 'quivale-plot --help' for more information.\n", stderr);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const PlotOutcome outcome = RunPlotCommand(argc, argv);
    if (outcome.exitCode != kExitOk) return Refused(outcome.exitCode, outcome.problem);
    if (outcome.action == PlotAction::ShowHelp) {
        std::fputs(PlotHelpText().c_str(), stdout);
    } else if (outcome.action == PlotAction::ShowVersion) {
        std::printf("quivale-plot %s\n", QUIVALE_VERSION);
    } else {
        for (const std::string& warning : outcome.report.warnings)
            std::fprintf(stderr, "quivale-plot: warning: %s\n", warning.c_str());
        std::fputs(outcome.report.stats.c_str(), stdout);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Refused(kExitFile, "cannot write to standard output");
    return kExitOk;
}
