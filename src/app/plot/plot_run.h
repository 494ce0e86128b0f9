// One run of quivale-plot: read the inputs, draw, write, summarize; or
// convert a points file into a results file.
#pragma once

#include <string>
#include <vector>

#include "app/plot/plot_options.h"

struct PlotReport {
    std::string stats;                  // for standard output; empty without --stats or --score
    std::vector<std::string> warnings;  // for standard error
};

// Throws a PlotError when an input cannot be read or an output written;
// nothing is written then unless it was complete before.
PlotReport RunPlot(const PlotOptions& options);
PlotReport RunConvert(const ConvertOptions& options);
