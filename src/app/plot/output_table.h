// Every output quivale-plot can write, one row each: the row is the option,
// its place in --help, its name in messages, its kind and the function that
// makes its bytes. The option list, --help, the checks of the outputs'
// names and the making of the outputs all read this table; a new output is
// one row (and the function its row calls).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/plot/plot_outputs.h"
#include "chart/chart.h"

struct PlotOptions;
struct RunInputs;
struct Comparison;
class InputFigures;
class PlotImages;

// What an output is, which says where --help lists it and how it is made.
enum class OutputKind {
    Picture,  // the plot of each input: one file, or with several inputs one NAME.png each in a folder
    Text,     // a text made from the figures (listed under "Figures:")
    Chart,    // a chart: PNG, SVG or PDF by the name's ending, "-" is PNG (listed under "Charts")
};

// What the outputs are made from: the whole run, read and worked out.
struct OutputSources {
    const PlotOptions& options;
    const RunInputs& run;
    PlotImages& images;
    const std::vector<InputFigures>& figures;
    const std::vector<Comparison>* comparisons = nullptr;  // quivale-plot compare: its JSON and table instead
};

struct OutputRow;

// One file an output writes.
struct OutputPlace {
    std::string what;  // in messages: "the CDF", "the picture of 'a.txt'"
    std::string path;  // "-": standard output
    const OutputRow* row = nullptr;         // the output it belongs to
    std::size_t input = 0;                  // a picture: the input it draws
    ChartFormat format = ChartFormat::Png;  // a chart: by the path's ending
};

using OutputMaker = std::vector<unsigned char> (*)(const OutputSources& from, const OutputPlace& place);
// A chart worked out once and drawn in each format asked (a chart option may
// be given once for each file it writes: --cdf a.pdf --cdf a.svg).
using ChartMaker = std::vector<ChartBytes> (*)(const OutputSources& from, const std::vector<ChartFormat>& formats);

// What an output needs or allows beyond its kind; or-ed together.
enum OutputTrait : unsigned {
    kPlainOutput = 0,
    kNeedsPlanPixels = 1,  // every row in plan pixels (a points file's rows placed on the plan)
    kBeforeFigures = 2,    // may go to standard output with --stats and --score, written before them
    kNeedsRowErrors = 4,   // every row's error as read, beside the figures (which may reorder their own)
    kNeedsPlan = 8,        // the plan's pixels, without a picture too
};

struct OutputRow {
    const char* option;     // the long option, without "--"
    char shortOption;       // 0: none
    const char* valueName;  // in --help: "FILE"
    const char* what;       // in messages: "the rows"
    OutputKind kind;
    unsigned traits;        // OutputTrait
    const char* help;       // --help's text; each line after a "\n" is indented to the help column
    OutputMaker make;       // a chart's: nullptr
    ChartMaker draw = nullptr;  // a chart's
};

// Every output, in the order the outputs are made, checked and named.
extern const std::vector<OutputRow> kOutputTable;

// One output asked for on the command line: its row and the name given.
struct AskedOutput {
    const OutputRow* row;
    std::string path;
};

// Whether an output of that kind is asked for.
bool AsksFor(const PlotOptions& options, OutputKind kind);
// Whether an asked output has that trait.
bool AsksFor(const PlotOptions& options, OutputTrait trait);
// Whether the output of that option ("error-map", "stats-json" ...) is asked for.
bool AsksFor(const std::vector<AskedOutput>& outputs, const std::string& option);

// Every file the run writes, in the table's order; the pictures' names are
// checked (several inputs need an existing folder, and NAMEs that differ):
// a usage PlotError when they cannot be written so.
std::vector<OutputPlace> OutputPlaces(const PlotOptions& options);

// The bytes of every file, in that order, for WriteOutputs. A chart that
// cannot be drawn throws its ChartError.
std::vector<OutputFile> MakeOutputs(const OutputSources& from);
