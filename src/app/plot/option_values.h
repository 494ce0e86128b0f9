// Reading the values of options: each once at most, numbers strictly, lists
// cut at commas. Each throws a usage PlotError naming the option.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/plot/arguments.h"

// The one value of an option given at most once; empty when not given.
std::string SingleValue(const Arguments& line, const std::string& name);

// The number of an option given at most once, nothing when not given; it
// must be more than 0, or with `zeroAllowed` at least 0.
std::optional<double> NumberValue(const Arguments& line, const std::string& name, bool zeroAllowed);

// Every item of every use of the option, each use a comma-separated list.
std::vector<std::string> ListItems(const Arguments& line, const std::string& name);

// Whether `name` ends in `ending`, in any case (".csv", ".PNG").
bool EndsWith(const std::string& name, const std::string& ending);
