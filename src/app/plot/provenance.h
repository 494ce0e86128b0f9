// What every JSON output records of its run, so that a figure in a paper can
// be traced to it: the tool and its version, the arguments as given, each
// input file with its SHA-256, the seed of the intervals and the percentile method.
#pragma once

#include <nlohmann/json.hpp>

#include "app/plot/plot_options.h"

nlohmann::ordered_json ProvenanceJson(const PlotOptions& options);
