// The charts of a run: the CDF of every input's errors and the error of each
// row, in metres with a scale, else in pixels. Only a run that asks for a
// chart comes here.
#pragma once

#include <string>
#include <vector>

#include "app/plot/run_figures.h"
#include "chart/chart.h"

// By the name's ending (.png, .svg, .pdf, in any case); "-" is PNG.
ChartFormat ChartFormatOf(const std::string& path);

// Marks at the median and p75, or at each percentile asked.
std::vector<unsigned char> CdfChart(const std::vector<InputFigures>& inputs, const PlotOptions& options,
                                    const Scale& scale, ChartFormat format);
std::vector<unsigned char> ErrorPlotChart(const std::vector<InputFigures>& inputs, const Scale& scale,
                                          ChartFormat format);
