// quivale-plot: the viewer's plot of a results file as a PNG, the position
// errors of its rows with their figures and charts, and points in metres
// turned into plan pixels, from the command line and without a display.
#include <cstdio>
#include <new>

#include "app/plot/plot_error.h"
#include "app/plot/plot_options.h"
#include "app/plot/plot_run.h"

namespace {

int Run(int argc, char** argv) {
    const PlotCommand command = ParsePlotCommand(argc, argv);
    if (command.action == PlotAction::ShowHelp) {
        std::fputs(PlotHelpText().c_str(), stdout);
    } else if (command.action == PlotAction::ShowVersion) {
        std::printf("quivale-plot %s\n", QUIVALE_VERSION);
    } else {
        const PlotReport report =
            command.action == PlotAction::Convert ? RunConvert(command.convert) : RunPlot(command.options);
        for (const std::string& warning : report.warnings)
            std::fprintf(stderr, "quivale-plot: warning: %s\n", warning.c_str());
        std::fputs(report.stats.c_str(), stdout);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw PlotError(kExitFile, "cannot write to standard output");
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const PlotError& e) {
        std::fprintf(stderr, "quivale-plot: %s\n", e.what());
        if (e.ExitCode() == kExitUsage)
            std::fputs("Try 'quivale-plot --help' for more information.\n", stderr);
        return e.ExitCode();
    } catch (const std::bad_alloc&) {
        std::fputs("quivale-plot: out of memory\n", stderr);
        return kExitFile;
    }
}
