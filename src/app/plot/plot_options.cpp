#include "app/plot/plot_options.h"


#include "app/plot/arguments.h"
#include "app/plot/plot_error.h"
#include "data/layers.h"
#include "data/number_text.h"

namespace {

// The one value of an option given at most once; empty when not given.
std::string SingleValue(const Arguments& line, const std::string& name) {
    const std::vector<std::string> values = line.Values(name);
    if (values.size() > 1) throw UsageError("--" + name + " given more than once");
    if (!values.empty() && values[0].empty()) throw UsageError("--" + name + " needs a non-empty value");
    return values.empty() ? std::string() : values[0];
}

// A decimal number with blanks around it allowed: "20", " 20 ", "0.5", "2e1".
bool ParseDecimal(const std::string& text, double& value) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(" \t");
    return ParseNumber(std::string_view(text).substr(first, last - first + 1), value);
}

LayerMember LayerMemberNamed(const std::string& name) {
    if (const LayerSwitch* layer = LayerNamed(name)) return layer->member;
    throw UsageError("--hide: unknown layer '" + name + "' (layers: " + LayerNameList() + ")");
}

// Every name of every --hide, each a comma-separated list.
std::vector<LayerMember> HiddenLayers(const Arguments& line) {
    std::vector<LayerMember> hidden;
    for (const std::string& list : line.Values("hide")) {
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = list.find(',', start);
            hidden.push_back(LayerMemberNamed(list.substr(start, comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return hidden;
}

double PixelsPerMetre(const Arguments& line) {
    const std::string text = SingleValue(line, "pixels-per-metre");
    if (text.empty()) return 0;
    double value = 0;
    if (!ParseDecimal(text, value) || value <= 0)
        throw UsageError("--pixels-per-metre: '" + text + "' is not a positive number");
    return value;
}

std::string OnlyPositional(const Arguments& line) {
    const std::vector<std::string> positionals = line.positionals;
    if (positionals.empty()) throw UsageError("no results file given");
    if (positionals.size() > 1) throw UsageError("one results file only, got '" + positionals[1] + "' too");
    if (positionals[0].empty()) throw UsageError("the results file name is empty");
    return positionals[0];
}

PlotOptions ReadOptions(const Arguments& line) {
    PlotOptions o;
    o.results = OnlyPositional(line);
    o.output = SingleValue(line, "output");
    o.samples = SingleValue(line, "samples");
    o.map = SingleValue(line, "map");
    o.rowsCsv = SingleValue(line, "rows-csv");
    o.hidden = HiddenLayers(line);
    o.stats = line.IsSet("stats");
    o.pixelsPerMetre = PixelsPerMetre(line);
    if (o.output.empty() && o.rowsCsv.empty() && !o.stats)
        throw UsageError("nothing to do: give -o PNG, --stats or --rows-csv FILE");
    return o;
}

const std::vector<OptionSpec> kOptions = {
    {"output", 'o', true},  {"samples", 0, true},   {"hide", 0, true},          {"map", 0, true},
    {"stats", 0, false},    {"pixels-per-metre", 0, true}, {"rows-csv", 0, true}, {"help", 'h', false},
    {"version", 'v', false},
};

}  // namespace

std::string PlotHelpText() {
    return std::string(
               "Usage: quivale-plot RESULTS [options]\n"
               "\n"
               "Draws the plot of a results file exactly as the QUIVALE Results Viewer shows it, and\n"
               "reports the distances between each row's first and second point. At least one of -o,\n"
               "--stats and --rows-csv is needed.\n"
               "\n"
               "  RESULTS                  the results file: one row \"x1 y1 x2 y2\" per line\n"
               "  -o, --output PNG         draw the plot into this PNG file (- for standard output)\n"
               "      --samples FILE       draw the samples of this file (\"x,y\" per line) too\n"
               "      --hide LAYERS        switch layers off, a comma-separated list of:\n"
               "                           ") +
           LayerNameList() +
           "\n"
           "      --map IMAGE          draw over this floor plan (PNG or BMP) instead of the built-in\n"
           "                           one; the plot takes its size\n"
           "      --stats              print rows, mean, median, RMSE, 90th percentile and maximum of\n"
           "                           the distances\n"
           "      --pixels-per-metre N give the distances in metres too, at N pixels to the metre\n"
           "      --rows-csv FILE      write each row with its distance to this CSV file (- for\n"
           "                           standard output)\n"
           "  -h, --help               show this help and stop\n"
           "  -v, --version            show the version and stop\n"
           "\n"
           "Limits, as in the viewer: at most 1023 rows (those before the first row whose x1 is -1)\n"
           "and 1024 samples are read; a map may have at most 25 million pixels. A pipe or device\n"
           "that gives 64 MiB without a usable line is refused.\n"
           "\n"
           "Exit codes: 0 done; 1 a file could not be read or written; 2 bad usage.\n";
}

PlotCommand ParsePlotCommand(int argc, char** argv) {
    const Arguments line = ParseArguments(argc, argv, kOptions);
    PlotCommand command;
    if (line.IsSet("help")) {
        command.action = PlotAction::ShowHelp;
    } else if (line.IsSet("version")) {
        command.action = PlotAction::ShowVersion;
    } else {
        command.options = ReadOptions(line);
    }
    return command;
}
