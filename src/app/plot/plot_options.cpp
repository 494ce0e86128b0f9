#include "app/plot/plot_options.h"

#include <algorithm>
#include <cstring>

#include "app/plot/arguments.h"
#include "app/plot/option_values.h"
#include "app/plot/plot_error.h"
#include "app/plot/plot_inputs.h"
#include "data/layers.h"

namespace {

LayerMember LayerMemberNamed(const std::string& name) {
    if (const LayerSwitch* layer = LayerNamed(name)) return layer->member;
    throw UsageError("--hide: unknown layer '" + name + "' (layers: " + LayerNameList() + ")");
}

std::vector<LayerMember> HiddenLayers(const Arguments& line) {
    std::vector<LayerMember> hidden;
    for (const std::string& name : ListItems(line, "hide")) hidden.push_back(LayerMemberNamed(name));
    return hidden;
}

std::vector<std::string> Inputs(const Arguments& line) {
    const std::vector<std::string>& positionals = line.positionals;
    if (positionals.empty()) throw UsageError("no results file given");
    for (const std::string& input : positionals)
        if (input.empty()) throw UsageError("the results file name is empty");
    return positionals;
}

std::vector<FigureKind> Scores(const Arguments& line) {
    std::vector<FigureKind> scores;
    for (const std::string& name : ListItems(line, "score")) {
        FigureKind kind = FigureKind::ScoreIpin;
        if (name == "mean-penalised") {
            kind = FigureKind::ScoreMeanPenalised;
        } else if (name != "ipin") {
            throw UsageError("--score: unknown score '" + name + "' (scores: ipin, mean-penalised)");
        }
        if (std::find(scores.begin(), scores.end(), kind) == scores.end()) scores.push_back(kind);
    }
    return scores;
}

void ReadFigureOptions(const Arguments& line, PlotOptions& o) {
    o.stats = line.IsSet("stats");
    o.statsAll = line.IsSet("stats-all");
    const std::string percents = SingleValue(line, "percentiles");
    if (!percents.empty()) {
        std::string error;
        const auto parsed = ParsePercentiles(percents, error);
        if (!parsed) throw UsageError("--percentiles: " + error);
        o.percents = *parsed;
    }
    const std::string method = SingleValue(line, "percentile-method");
    if (!method.empty()) {
        const auto parsed = MethodFromName(method);
        if (!parsed) throw UsageError("--percentile-method: '" + method + "' is none of " + MethodNamesText());
        o.method = *parsed;
    }
    o.pixelsPerMetre = NumberValue(line, "pixels-per-metre", false).value_or(0);
    o.floorPenaltyMetres = NumberValue(line, "floor-penalty", true);
    o.floorPenaltyPixels = NumberValue(line, "floor-penalty-px", true);
    o.scores = Scores(line);
    o.rowsCsv = SingleValue(line, "rows-csv");
    o.statsJson = SingleValue(line, "stats-json");
    o.tableCsv = SingleValue(line, "table-csv");
}

void CheckChartName(const std::string& option, const std::string& path) {
    if (path.empty() || path == "-") return;
    for (const char* ending : {".png", ".svg", ".pdf"})
        if (EndsWith(path, ending)) return;
    throw UsageError("--" + option + ": '" + path + "' ends in none of .png, .svg, .pdf");
}

std::string Count(std::size_t n, const std::string& thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

std::size_t ResultsFileCount(const PlotOptions& o) {
    return std::size_t(std::count_if(o.inputs.begin(), o.inputs.end(),
                                     [&](const std::string& input) { return !IsPointsInput(o, input); }));
}

// Floors and penalties need each other, and a penalty in metres a scale.
void CheckFloorOptions(const PlotOptions& o) {
    const bool scale = o.pixelsPerMetre > 0 || !o.frame.empty();
    if (o.floorPenaltyMetres && o.floorPenaltyPixels)
        throw UsageError("--floor-penalty and --floor-penalty-px both give the penalty; give one");
    if (o.floorPenaltyMetres && !scale)
        throw UsageError("--floor-penalty is in metres and needs a scale: --pixels-per-metre N or --frame FILE "
                         "(or give --floor-penalty-px)");
    const std::size_t results = ResultsFileCount(o);
    if (!o.floors.empty() && o.floors.size() != results)
        throw UsageError("--floors given " + Count(o.floors.size(), "time") + " for " + Count(results, "results file") +
                         "; give it once for each results file, in the same order");
    const bool floorsPossible = !o.floors.empty() || results < o.inputs.size();
    const char* asked = !o.scores.empty() ? "--score" : o.floorPenaltyMetres ? "--floor-penalty"
                        : o.floorPenaltyPixels ? "--floor-penalty-px" : nullptr;
    if (asked && !floorsPossible) throw UsageError(std::string(asked) + " needs floors: give --floors FILE");
    if (!o.scores.empty() && !scale && !o.floorPenaltyPixels)
        throw UsageError("--score needs the floor penalty in pixels: give --pixels-per-metre N, --frame FILE or "
                         "--floor-penalty-px PIXELS");
}

bool HasSomethingToDo(const PlotOptions& o) {
    return o.stats || !o.scores.empty() || !o.output.empty() || !o.rowsCsv.empty() || !o.statsJson.empty() ||
           !o.tableCsv.empty() || !o.cdf.empty() || !o.errorPlot.empty();
}

PlotOptions ReadPlotOptions(const Arguments& line) {
    PlotOptions o;
    o.inputs = Inputs(line);
    o.output = SingleValue(line, "output");
    o.samples = SingleValue(line, "samples");
    o.map = SingleValue(line, "map");
    o.frame = SingleValue(line, "frame");
    o.floors = line.Values("floors");
    for (const std::string& floors : o.floors)
        if (floors.empty()) throw UsageError("--floors needs a non-empty value");
    o.hidden = HiddenLayers(line);
    ReadFigureOptions(line, o);
    o.cdf = SingleValue(line, "cdf");
    o.errorPlot = SingleValue(line, "error-plot");
    CheckChartName("cdf", o.cdf);
    CheckChartName("error-plot", o.errorPlot);
    if (!o.frame.empty() && o.pixelsPerMetre > 0)
        throw UsageError("--frame gives the scale (1 / resolution); --pixels-per-metre cannot be given with it");
    CheckFloorOptions(o);
    if (!HasSomethingToDo(o))
        throw UsageError("nothing to do: give -o PNG, --stats, --score, --rows-csv, --stats-json, --table-csv, "
                         "--cdf or --error-plot");
    return o;
}

const std::vector<OptionSpec> kOptions = {
    {"output", 'o', true},      {"samples", 0, true},           {"hide", 0, true},
    {"map", 0, true},           {"stats", 0, false},            {"pixels-per-metre", 0, true},
    {"rows-csv", 0, true},      {"help", 'h', false},           {"version", 'v', false},
    {"percentiles", 0, true},   {"stats-all", 0, false},        {"percentile-method", 0, true},
    {"stats-json", 0, true},    {"table-csv", 0, true},         {"floors", 0, true},
    {"floor-penalty", 0, true}, {"floor-penalty-px", 0, true},  {"score", 0, true},
    {"cdf", 0, true},           {"error-plot", 0, true},        {"frame", 0, true},
};

const std::vector<OptionSpec> kConvertOptions = {
    {"frame", 0, true}, {"map", 0, true}, {"output", 'o', true}, {"floors-out", 0, true}, {"help", 'h', false},
};

ConvertOptions ReadConvertOptions(const Arguments& line) {
    ConvertOptions c;
    if (line.positionals.empty()) throw UsageError("convert: no points file given");
    if (line.positionals.size() > 1)
        throw UsageError("convert: one points file only, got '" + line.positionals[1] + "' too");
    c.points = line.positionals[0];
    if (c.points.empty()) throw UsageError("convert: the points file name is empty");
    c.frame = SingleValue(line, "frame");
    c.map = SingleValue(line, "map");
    c.output = SingleValue(line, "output");
    c.floorsOut = SingleValue(line, "floors-out");
    if (c.frame.empty()) throw UsageError("convert needs --frame FILE: the plan frame that places the points");
    if (c.output.empty()) throw UsageError("convert needs -o RESULTS: the results file to write");
    return c;
}

}  // namespace

PlotCommand ParsePlotCommand(int argc, char** argv) {
    PlotCommand command;
    const bool convert = argc > 1 && std::strcmp(argv[1], "convert") == 0;
    const Arguments line =
        convert ? ParseArguments(argc - 1, argv + 1, kConvertOptions) : ParseArguments(argc, argv, kOptions);
    if (line.IsSet("help")) {
        command.action = PlotAction::ShowHelp;
    } else if (line.IsSet("version")) {
        command.action = PlotAction::ShowVersion;
    } else if (convert) {
        command.action = PlotAction::Convert;
        command.convert = ReadConvertOptions(line);
    } else {
        command.options = ReadPlotOptions(line);
    }
    return command;
}
