// The options of the confidence intervals: --ci LEVEL and what shapes the
// bootstrap behind them (--bootstrap N, --seed S, --ci-method M, --block L).
#pragma once

#include <optional>
#include <vector>

#include "app/cli/command_line.h"
#include "data/bootstrap.h"

// The options it knows, for the option list of a command.
std::vector<KnownOption> IntervalKnownOptions();

// The bootstrap asked by --ci, nothing without it; a usage PlotError for a
// value that is none, or for the other options without --ci.
std::optional<BootstrapOptions> ReadIntervalOptions(const CommandLine& line);
