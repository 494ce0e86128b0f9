// The warnings of a run whose figures are beyond the doubles in a unit (an
// area in m2 at a huge resolution, say): every output shows them as no value
// (KeepFinite, data/error_figures.h); standard error says why, once a figure.
#pragma once

#include <string>
#include <vector>

#include "app/plot/plot_options.h"
#include "app/plot/run_figures.h"

// One line for each figure that an asked output shows (--stats, --score,
// --stats-json, --table-csv, --table-tex) and that has a value beyond the
// doubles for some input, in the order of the inputs and the figures.
std::vector<std::string> BeyondDoublesWarnings(const std::vector<InputFigures>& inputs, const PlotOptions& options);
