// quivale-plot's command line and the values of its options: each once at
// most, numbers strictly, lists cut at commas. Each throws a usage PlotError
// naming the option.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_line.h"

// The arguments after argv[0]; an unknown option, a missing value or a
// value given to a switch is a usage PlotError.
CommandLine ReadCommandLine(int argc, char** argv, const std::vector<KnownOption>& known);

// The one value of an option given at most once; empty when not given.
std::string SingleValue(const CommandLine& line, const std::string& name);

// The number of an option given at most once, nothing when not given; it
// must be more than 0, or with `zeroAllowed` at least 0.
std::optional<double> NumberValue(const CommandLine& line, const std::string& name, bool zeroAllowed);

// Every item of every use of the option, each use a comma-separated list.
std::vector<std::string> ListItems(const CommandLine& line, const std::string& name);

// Whether `name` ends in `ending`, in any case (".csv", ".PNG").
bool EndsWith(const std::string& name, const std::string& ending);
