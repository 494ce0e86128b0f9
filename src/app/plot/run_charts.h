// What the charts of a run are drawn from: every input's errors, in metres
// with a scale, else in pixels, named as the input was given. Only a run that
// asks for a chart comes here.
#pragma once

#include <string>
#include <vector>

#include "app/plot/run_figures.h"
#include "chart/chart.h"

// By the name's ending (.png, .svg, .pdf, in any case); "-" is PNG.
ChartFormat ChartFormatOf(const std::string& path);

// "error (m)" with a scale, else "error (px)".
std::string ErrorTitle(const Scale& scale);

// The CDF's titles ("penalised error (m)" with --cdf-of penalised), its
// legend's unit and its axis.
AxisTitles CdfTitles(const ChartChoices& choices, const Scale& scale);
CdfOptions CdfChartOptions(const ChartChoices& choices, const Scale& scale);
// One curve per input, of its errors or its penalised errors (a usage
// PlotError when an input has none), marked at the median and p75, or at
// each percentile asked.
std::vector<CdfCurve> CdfCurves(const std::vector<InputFigures>& inputs, const PlotOptions& options,
                                const Scale& scale);
// One series per input: each row's error in row order, and with floors which rows were on the wrong floor.
std::vector<ErrorSeries> RowErrorSeries(const std::vector<InputFigures>& inputs, const Scale& scale);
// One box per input: its errors and its quartiles by the run's method.
std::vector<BoxSeries> BoxSeriesOf(const std::vector<InputFigures>& inputs, const Scale& scale);
