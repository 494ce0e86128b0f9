#include "app/plot/plot_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/plot/plot_error.h"

namespace {

struct Layer {
    const char* name;
    LayerSwitch on;
};

const Layer kLayers[] = {
    {"numbers", &CViewerState::m_bShowNumbers},      {"map", &CViewerState::m_bShowMap},
    {"first-path", &CViewerState::m_bShowFirstPath}, {"second-path", &CViewerState::m_bShowSecondPath},
    {"marks", &CViewerState::m_bShowMarks},          {"samples", &CViewerState::m_bShowSamples},
};

const char* const kLayerList = "numbers, map, first-path, second-path, marks, samples";

// The one value of an option given at most once; empty when not given.
std::string SingleValue(const CCommandLine& line, const std::string& name) {
    const std::vector<std::string> values = line.Values(name);
    if (values.size() > 1) throw UsageError("--" + name + " given more than once");
    if (!values.empty() && values[0].empty()) throw UsageError("--" + name + " needs a non-empty value");
    return values.empty() ? std::string() : values[0];
}

LayerSwitch LayerNamed(const std::string& name) {
    for (const Layer& layer : kLayers)
        if (name == layer.name) return layer.on;
    throw UsageError("--hide: unknown layer '" + name + "' (layers: " + kLayerList + ")");
}

// Every name of every --hide, each a comma-separated list.
std::vector<LayerSwitch> HiddenLayers(const CCommandLine& line) {
    std::vector<LayerSwitch> hidden;
    for (const std::string& list : line.Values("hide")) {
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = list.find(',', start);
            hidden.push_back(LayerNamed(list.substr(start, comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return hidden;
}

double PixelsPerMetre(const CCommandLine& line) {
    const std::string text = SingleValue(line, "pixels-per-metre");
    if (text.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno != 0 || !std::isfinite(value) || value <= 0)
        throw UsageError("--pixels-per-metre: '" + text + "' is not a positive number");
    return value;
}

std::string OnlyPositional(const CCommandLine& line) {
    const std::vector<std::string> positionals = line.Positionals();
    if (positionals.empty()) throw UsageError("no results file given");
    if (positionals.size() > 1) throw UsageError("one results file only, got '" + positionals[1] + "' too");
    if (positionals[0].empty()) throw UsageError("the results file name is empty");
    return positionals[0];
}

PlotOptions ReadOptions(const CCommandLine& line) {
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

}  // namespace

void DeclarePlotOptions(CCommandLine& line) {
    line.AddPositional("RESULTS", "The results file: one row \"x1 y1 x2 y2\" per line.");
    line.AddOption({"o", "output"}, "Draw the plot into this PNG file ('-': standard output).", "PNG");
    line.AddOption({"samples"}, "Draw the samples of this file (\"x,y\" per line) too.", "FILE");
    line.AddOption({"hide"}, std::string("Switch layers off, a comma-separated list of: ") + kLayerList + ".",
                   "LAYERS");
    line.AddOption({"map"},
                   "Draw over this floor plan (BMP or PNG, any size) instead of the built-in one; the plot "
                   "takes its size.",
                   "IMAGE");
    line.AddOption({"stats"},
                   "Print the distances between each row's first and second point: rows, mean, median, "
                   "RMSE, 90th percentile and maximum.");
    line.AddOption({"pixels-per-metre"}, "Give the distances in metres too, at N pixels to the metre.", "N");
    line.AddOption({"rows-csv"}, "Write each row with its distance to this CSV file ('-': standard output).", "FILE");
    line.AddOption({"h", "help"}, "Show this help and stop.");
    line.AddOption({"v", "version"}, "Show the version and stop.");
}

PlotCommand ParsePlotCommand(CCommandLine& line) {
    if (!line.Parse()) throw UsageError(line.Error());
    PlotCommand command;
    if (line.IsSet("help")) {
        command.action = PlotAction::ShowHelp;
        command.helpText = line.HelpText();
    } else if (line.IsSet("version")) {
        command.action = PlotAction::ShowVersion;
    } else {
        command.options = ReadOptions(line);
    }
    return command;
}
