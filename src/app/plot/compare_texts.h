// What quivale-plot compare writes: the lines for people (--stats), the JSON
// (--stats-json) and the table (--table-csv) of every comparison.
#pragma once

#include <string>
#include <vector>

#include "app/plot/compare_run.h"

// One block a comparison: "== OTHER against BASELINE", each figure asked
// (the baseline's, the other's, the difference and its interval, in metres
// with a scale), then the tests.
std::string CompareText(const std::vector<Comparison>& comparisons, const std::vector<InputFigures>& figures,
                        const PlotOptions& options);

// Every figure and test of every comparison, and the run's provenance.
std::string CompareJson(const std::vector<Comparison>& comparisons, const std::vector<InputFigures>& figures,
                        const PlotOptions& options, const Scale& scale);

// One row a comparison: baseline, other, unit, rows, each figure's
// difference (NAME_diff, with --ci NAME_diff_lo and NAME_diff_hi), then every p-value.
std::string CompareCsv(const std::vector<Comparison>& comparisons, const std::vector<InputFigures>& figures,
                       const PlotOptions& options, const Scale& scale);
