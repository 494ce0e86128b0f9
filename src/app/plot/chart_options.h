// The options that shape quivale-plot's charts rather than name one: the
// size of every chart, and the CDF's axis, its errors and its band. Each
// throws a usage PlotError naming the option.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "chart/chart.h"

// Which error a CDF shows: the distance, or the penalised error (the error
// the IPIN score is the 75th percentile of).
enum class CdfOf { Error, Penalised };

struct ChartChoices {
    ChartStyle style;            // --chart-size W,H in points, with text to suit
    std::optional<double> xMax;  // --x-max
    bool logX = false;           // --log-x
    CdfOf cdfOf = CdfOf::Error;  // --cdf-of
    double bandLevel = 0;        // --cdf-band LEVEL; 0: none
};

// The options of this file, for the command line.
std::vector<KnownOption> ChartKnownOptions();
// `cdf`, `charts`: whether a CDF, and any chart, is asked.
ChartChoices ReadChartChoices(const CommandLine& line, bool cdf, bool charts);
// Their lines of --help.
std::string ChartOptionsHelp();
