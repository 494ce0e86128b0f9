// The options of quivale-plot compare: the run's own, and --unpaired.
#pragma once

#include <vector>

#include "app/cli/command_line.h"
#include "app/plot/plot_options.h"

// The run's options and --unpaired.
std::vector<KnownOption> CompareOptions(std::vector<KnownOption> runOptions);

// Refuses, before the run's own checks, the run options compare has no use
// for (--by): a usage PlotError.
void RefuseWhatCompareDoesNotTake(const CommandLine& line);

// Marks `options` as a comparison and checks what compare takes: two runs
// or more, and only the outputs it writes (--stats, --stats-json,
// --table-csv, --cdf); a usage PlotError otherwise.
void ReadCompareOptions(const CommandLine& line, PlotOptions& options);
