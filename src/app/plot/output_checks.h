// The rules every run's outputs keep, checked before anything is read or
// written: an output never lands on an input, no two outputs share a file,
// and standard output ("-") takes one output at most (an output whose row
// says so may precede the figures and scores there). Each throws a usage
// PlotError.
#pragma once

#include <string>
#include <vector>

#include "app/plot/plot_options.h"

void CheckPlotOutputs(const PlotOptions& options);
void CheckConvertOutputs(const ConvertOptions& options);
// Against inputs found later (a frame's image).
void CheckNotInput(const std::vector<OutputPlace>& outputs, const std::string& input);
