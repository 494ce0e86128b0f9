// One run of quivale-plot: read the inputs, draw, write, summarize; or
// convert a points file into a results file.
#pragma once

#include <string>
#include <vector>

#include "app/plot/plot_error.h"
#include "app/plot/plot_options.h"

struct PlotReport {
    std::string stats;                  // for standard output; empty without --stats or --score
    std::vector<std::string> warnings;  // for standard error
};

// Each throws what stops it (a PlotError, among them a reader's problem as
// Accepted() throws it, or a ChartError) when an input cannot be used or an
// output made or written; nothing is written then unless it was complete
// before.
PlotReport RunPlot(const PlotOptions& options);
PlotReport RunConvert(const ConvertOptions& options);
// The same, keeping what is said in `report` also when it throws.
void RunPlotInto(const PlotOptions& options, PlotReport& report);
void RunConvertInto(const ConvertOptions& options, PlotReport& report);

// What a whole command line came to: what to show, or the exit code and the
// one line that says why it stopped.
struct PlotOutcome {
    int exitCode = kExitOk;
    std::string problem;  // when exitCode is not kExitOk: the line, without the program's name
    PlotAction action = PlotAction::Run;
    PlotReport report;
};

// Reads the command line and runs it. The one place where what stops a run
// becomes an exit code: a PlotError its own, a ChartError and running out of
// memory kExitFile.
PlotOutcome RunPlotCommand(int argc, char** argv);
