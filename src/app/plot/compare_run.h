// quivale-plot compare A B [C ...]: each run after the first compared with
// the first (the baseline): every figure's difference with its interval, the
// tests between their errors, Holm's adjustment with three runs or more.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/plot/run_figures.h"
#include "data/run_comparison.h"

struct Comparison {
    std::size_t baseline = 0, other = 0;  // indices of the inputs
    std::size_t rows = 0;                 // paired: rows in pairs
    std::vector<Figure> figures;          // every figure an output may show
    std::vector<std::optional<Interval>> differenceIntervals;  // in the errors' unit, with --ci
    ErrorTests errors;
    std::optional<ErrorTests> penalised;  // with floors and a penalty for both
    std::map<std::string, double> holm;   // "wilcoxon_p" (and "pen_...") adjusted over the comparisons
};

// Paired runs need the same number of rows and, row by row, the same first
// point: a file PlotError naming the row that differs (rows count from 1).
void CheckSameTestPoints(const RunInputs& run);

// Every comparison of the run, in input order.
std::vector<Comparison> CompareInputs(const RunInputs& run, const std::vector<InputFigures>& figures,
                                      const PlotOptions& options);

// The p-values of a comparison's tests under their JSON names, over the
// penalised errors with the "pen_" prefix: wilcoxon_p, sign_p, mannwhitney_p, ks_p.
std::vector<std::pair<std::string, double>> PValues(const Comparison& comparison);
