// quivale-plot: the viewer's plot of a results file as a PNG, the position
// errors of its rows with their figures and charts, and points in metres
// turned into plan pixels, from the command line and without a display.
#include <cstdio>

#include "app/plot/plot_error.h"
#include "app/plot/plot_options.h"
#include "app/plot/plot_run.h"
#include "data/printable_text.h"

namespace {

// One line on standard error, whatever a name or a field in it held.
void Say(const char* prefix, const std::string& line) {
    const std::string shown = std::string(prefix) + Printable(line) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stderr);
}

void Warn(const PlotReport& report) {
    for (const std::string& warning : report.warnings) Say("quivale-plot: warning: ", warning);
}

int Refused(int exitCode, const std::string& problem) {
    Say("quivale-plot: ", problem);
    if (exitCode == kExitUsage) std::fputs("Try 'quivale-plot --help' for more information.\n", stderr);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const PlotOutcome outcome = RunPlotCommand(argc, argv);
    // What was found before a failure is said before it.
    Warn(outcome.report);
    if (outcome.exitCode != kExitOk) return Refused(outcome.exitCode, outcome.problem);
    if (outcome.action == PlotAction::ShowHelp) {
        std::fputs(PlotHelpText().c_str(), stdout);
    } else if (outcome.action == PlotAction::ShowVersion) {
        std::printf("quivale-plot %s\n", QUIVALE_VERSION);
    } else {
        std::fputs(outcome.report.stats.c_str(), stdout);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Refused(kExitFile, "cannot write to standard output");
    return kExitOk;
}
