// The table of figures as a LaTeX tabular for a paper: one row per run,
// booktabs rules (\toprule, \midrule, \bottomrule), distances to two
// decimals in metres with a scale (else pixels), a figure with its interval
// as "1.87 [1.71, 2.05]" when --ci asks, names escaped for LaTeX.
#pragma once

#include <string>
#include <vector>

#include "app/plot/run_figures.h"

std::string TableTex(const std::vector<InputFigures>& inputs, const PlotOptions& options, const Scale& scale);

// Text set as it reads in LaTeX: its special characters escaped, bytes that
// are not UTF-8 and control characters as U+FFFD.
std::string TexText(const std::string& text);
