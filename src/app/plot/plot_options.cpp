/*
 * Turns the argument vector into a PlotCommand, or throws a usage PlotError at the first thing
 * that makes no sense. ParsePlotCommand picks the command from the first argument, parses with
 * that command's list of known options, and lets help and version win before any option is
 * interpreted. A plot or compare run then goes through ReadPlotOptions, which fills PlotOptions
 * step by step: later steps and checks read fields set by earlier ones, so their order matters.
 * Input files are not opened here, so rules that depend on a file's content can only be checked as
 * far as the arguments allow.
 */
#include "app/plot/plot_options.h"

#include <algorithm>
#include <cstring>

#include "app/plot/input_kinds.h"
#include "app/plot/compare_options.h"
#include "app/plot/interval_options.h"
#include "app/plot/option_values.h"
#include "app/plot/plot_error.h"
#include "app/plot/plot_inputs.h"
#include "app/plot/plot_outputs.h"
#include "data/layers.h"

namespace {

// Gives a pointer to the switch in PlotData instead of changing it, because no PlotData exists yet
// while the arguments are read.
LayerMember LayerMemberNamed(const std::string& name) {
    if (const LayerSwitch* layer = LayerNamed(name)) return layer->member;
    throw UsageError("--hide: unknown layer '" + name + "' (layers: " + LayerNameList() + "; of the error map: " +
                     ErrorMapLayerList() + ")");
}

// The error map's own layers are its options' (where_options.h).
std::vector<LayerMember> HiddenLayers(const CommandLine& line) {
    std::vector<LayerMember> hidden;
    // Both sorts of layer share the one --hide list. Names of the error map's layers are passed
    // over here, and a name that is neither throws.
    for (const std::string& name : ListItems(line, "hide"))
        if (!IsErrorMapLayer(name)) hidden.push_back(LayerMemberNamed(name));
    return hidden;
}

// The results files as given, then the --points files.
std::vector<std::string> Inputs(const CommandLine& line) {
    std::vector<std::string> inputs = line.positionals;
    const std::vector<std::string> points = line.Values("points");
    if (inputs.empty() && points.empty()) throw UsageError("no results file given");
    for (const std::string& input : inputs)
        if (input.empty()) throw UsageError("the results file name is empty");
    for (const std::string& input : points)
        if (input.empty()) throw UsageError("--points needs a non-empty value");
    // This order is the one --label follows: with "a.txt --points p.csv b.txt" the inputs are
    // a.txt, b.txt, p.csv, so the third label names p.csv.
    inputs.insert(inputs.end(), points.begin(), points.end());
    return inputs;
}

std::vector<FigureKind> Scores(const CommandLine& line) {
    std::vector<FigureKind> scores;
    for (const std::string& name : ListItems(line, "score")) {
        // Starts as ipin, so the chain below has to treat only the other known name and the
        // unknown ones.
        FigureKind kind = FigureKind::ScoreIpin;
        if (name == "mean-penalised") {
            kind = FigureKind::ScoreMeanPenalised;
        } else if (name != "ipin") {
            throw UsageError("--score: unknown score '" + name + "' (scores: ipin, mean-penalised)");
        }
        // A score named twice is kept once, at its first place: "ipin,mean-penalised,ipin" gives
        // two scores.
        if (std::find(scores.begin(), scores.end(), kind) == scores.end()) scores.push_back(kind);
    }
    return scores;
}

void ReadFigureOptions(const CommandLine& line, PlotOptions& o) {
    o.stats = line.IsSet("stats");
    o.statsAll = line.IsSet("stats-all");
    const std::string percents = SingleValue(line, "percentiles");
    // An empty list is left in o.percents when the option is absent; the users of the options then
    // choose their own default percentiles.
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
    // Zero stands for an option that was not given, and the later checks ask o.scale.Has(). A
    // scale that comes from a frame is not in o.scale yet, so those checks look at o.frame as
    // well.
    o.scale = Scale::FromPixelsPerMetre(NumberValue(line, "pixels-per-metre", false).value_or(0));
    o.floorPenaltyMetres = NumberValue(line, "floor-penalty", true);
    o.floorPenaltyPixels = NumberValue(line, "floor-penalty-px", true);
    o.scores = Scores(line);
    o.intervals = ReadIntervalOptions(line);
    const std::string by = SingleValue(line, "by");
    // The word floor is reserved: it always means the true floors, so a column of that name cannot
    // be asked for with --by. Any other word is taken as a column name, without knowing yet
    // whether the file has it.
    o.byFloor = by == "floor";
    if (!by.empty() && by != "floor") o.byColumn = by;
    o.buildings = line.IsSet("buildings");
    // Stays empty when not given instead of taking the default of 50, so that a penalty the user
    // set can be told from the default.
    o.buildingPenaltyMetres = NumberValue(line, "building-penalty", true);
    if (o.buildingPenaltyMetres && !o.buildings) throw UsageError("--building-penalty needs --buildings");
}

void CheckChartName(const std::string& option, const std::string& path) {
    // Standard output has no ending to go by, so it passes.
    if (path == kStandardOutputName) return;
    for (const char* ending : {".png", ".svg", ".pdf"})
        if (EndsWith(path, ending)) return;
    throw UsageError("--" + option + ": '" + path + "' ends in none of .png, .svg, .pdf");
}

// Each output once at most, in the table's order, but a chart once for
// each file it is drawn into; a chart's name says its format.
std::vector<AskedOutput> AskedOutputs(const CommandLine& line) {
    std::vector<AskedOutput> outputs;
    for (const OutputRow& row : kOutputTable) {
        if (row.kind == OutputKind::Chart) {
            // A chart option may be repeated: "--cdf a.png --cdf a.pdf" gives two entries that
            // share one table row. Each entry stores the address of the row, which is why the loop
            // runs over references to the table; the address of a loop copy would be dangling
            // afterwards.
            for (const std::string& path : line.Values(row.option)) {
                if (path.empty()) throw UsageError(std::string("--") + row.option + " needs a non-empty value");
                outputs.push_back({&row, path});
            }
            continue;
        }
        // An output that is no chart takes one file at most, and an empty path here means it was
        // not asked for.
        const std::string path = SingleValue(line, row.option);
        if (!path.empty()) outputs.push_back({&row, path});
    }
    // Endings are checked only after the whole table has been gone through, so an empty name is
    // reported before a wrong ending, even one of an earlier chart.
    for (const AskedOutput& asked : outputs)
        if (asked.row->kind == OutputKind::Chart) CheckChartName(asked.row->option, asked.path);
    return outputs;
}

// Gives "1 time" but "0 times" and "2 times"; it only adds an s, so it suits words with a regular
// plural.
std::string Count(std::size_t n, const std::string& thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// InputKindOf decides from the options, so o must already hold its frame and --points files. With
// a frame, "a.txt b.csv" counts one results file, because b.csv is a points file.
std::size_t ResultsFileCount(const PlotOptions& o) {
    return std::size_t(std::count_if(o.inputs.begin(), o.inputs.end(),
                                     [&](const std::string& input) { return InputKindOf(o, input).takesFloorsFile; }));
}

// Floors and penalties need each other, and a penalty in metres a scale.
void CheckFloorOptions(const PlotOptions& o) {
    // A frame counts as a scale although o.scale is still empty, since its scale is set later.
    const bool scale = o.scale.Has() || !o.frame.empty();
    if (o.floorPenaltyMetres && o.floorPenaltyPixels)
        throw UsageError("--floor-penalty and --floor-penalty-px both give the penalty; give one");
    if (o.floorPenaltyMetres && !scale)
        throw UsageError("--floor-penalty is in metres and needs a scale: --pixels-per-metre N or --frame FILE "
                         "(or give --floor-penalty-px)");
    // Only results files take a floors file. For "a.txt b.csv" with a frame one --floors is right;
    // two give the message "--floors given 2 times for 1 results file", with the hint about the
    // floor columns because a points file is among the inputs.
    const std::size_t results = ResultsFileCount(o);
    if (!o.floors.empty() && o.floors.size() != results)
        throw UsageError("--floors given " + Count(o.floors.size(), "time") + " for " + Count(results, "results file") +
                         "; give it once for each results file, in the same order" +
                         (results < o.inputs.size()
                              ? " (points files carry their floors in their floor_true and floor_est columns)"
                              : ""));
    // Any points file may carry floor columns, but that is known only once it is read, so its
    // presence is enough here.
    const bool floorsPossible = !o.floors.empty() || results < o.inputs.size();
    // Names the first option that needs floors, so the message speaks of one the user gave; null
    // means none of them was.
    const char* asked = !o.scores.empty() ? "--score" : o.floorPenaltyMetres ? "--floor-penalty"
                        : o.floorPenaltyPixels ? "--floor-penalty-px" : nullptr;
    if (asked && !floorsPossible) throw UsageError(std::string(asked) + " needs floors: give --floors FILE");
    if (o.byFloor && !floorsPossible) throw UsageError("--by floor needs floors: give --floors FILE");
    // With points files alone there is no floors file to read, so the option passes without
    // --floors.
    if (o.buildings && o.floors.empty() && results > 0)
        throw UsageError("--buildings reads the floors files: give --floors FILE");
    for (const std::string& input : o.inputs)
        if (!o.byColumn.empty() && InputKindOf(o, input).takesFloorsFile)
            throw UsageError("--by " + o.byColumn + " groups the rows of points files by their column " + o.byColumn +
                             ", and '" + input + "' is a results file (--by floor groups them by floor)");
    // The penalty can be had in pixels directly or from metres and a scale: at 10 pixels to the
    // metre, the default of 15 metres is 150 pixels. Without either, a score cannot be computed.
    if (!o.scores.empty() && !scale && !o.floorPenaltyPixels)
        throw UsageError("--score needs the floor penalty in pixels: give --pixels-per-metre N, --frame FILE or "
                         "--floor-penalty-px PIXELS");
}

// "give -o PNG, --stats, --score, --rows-csv, ... or --error-plot": in the order of --help.
std::string NothingToDo() {
    std::vector<std::string> things;
    for (const OutputKind kind : {OutputKind::Picture, OutputKind::Text, OutputKind::Chart}) {
        // These two write to no file of their own and so have no row in the table; they go in
        // front of the text outputs, as in the help.
        if (kind == OutputKind::Text) things.insert(things.end(), {"--stats", "--score"});
        for (const OutputRow& row : kOutputTable)
            if (row.kind == kind)
                things.push_back(row.shortOption ? std::string{'-', row.shortOption, ' '} + row.valueName
                                                 : std::string("--") + row.option);
    }
    std::string list;
    // The last thing gets " or " and the ones between get a comma: three things read "a, b or c",
    // and a single one stands alone.
    for (std::size_t i = 0; i < things.size(); ++i)
        list += (i == 0 ? "" : i + 1 == things.size() ? " or " : ", ") + things[i];
    return "nothing to do: give " + list;
}

// The steps build on each other. Inputs, frame and points come first because the kind of an input
// depends on them; the figure options set the scale that the error map's options ask about; the
// outputs must be known before the error map and chart options, which are read against what is
// drawn.
PlotOptions ReadPlotOptions(const CommandLine& line) {
    PlotOptions o;
    o.inputs = Inputs(line);
    o.samples = SingleValue(line, "samples");
    o.map = SingleValue(line, "map");
    o.frame = SingleValue(line, "frame");
    o.points = line.Values("points");
    if (!o.points.empty() && o.frame.empty())
        throw UsageError("--points needs --frame: a points file is in metres, placed on the plan by its frame");
    o.floors = line.Values("floors");
    for (const std::string& floors : o.floors)
        if (floors.empty()) throw UsageError("--floors needs a non-empty value");
    o.hidden = HiddenLayers(line);
    o.labels = line.Values("label");
    // No labels at all is fine, but a partial list is refused, since it would not say which inputs
    // it names.
    if (!o.labels.empty() && o.labels.size() != o.inputs.size())
        throw UsageError("--label given " + Count(o.labels.size(), "time") + " for " + Count(o.inputs.size(), "input") +
                         "; give it once for each input, in the same order");
    ReadFigureOptions(line, o);
    o.outputs = AskedOutputs(line);
    o.where = ReadWhereOptions(line, o.outputs, o.inputs.size(), o.scale.Has() || !o.frame.empty());
    // AsksFor looks in o.outputs, so this has to stay after AskedOutputs.
    o.charts = ReadChartChoices(line, line.IsSet("cdf"), AsksFor(o, OutputKind::Chart));
    o.sync = line.IsSet("sync");
    // Two scales could contradict each other: a resolution of 0.05 metres per pixel already means
    // 20 pixels to the metre.
    if (!o.frame.empty() && o.scale.Has())
        throw UsageError("--frame gives the scale (1 / resolution); --pixels-per-metre cannot be given with it");
    CheckFloorOptions(o);
    // Comes last, so that a mistake in an option is reported before the lack of an output.
    // --stats-all does not count here, as it only adds figures to those asked for.
    if (!o.stats && o.scores.empty() && o.outputs.empty()) throw UsageError(NothingToDo());
    return o;
}

// The options of a run: these, then one for each output.
std::vector<KnownOption> RunOptions() {
    // Each entry is the long name, the short letter or 0 for none, and whether a value follows. An
    // option missing from this list is refused as unknown before any code here could read it.
    std::vector<KnownOption> options = {
        {"samples", 0, true},           {"hide", 0, true},         {"map", 0, true},
        {"stats", 0, false},            {"pixels-per-metre", 0, true}, {"help", 'h', false},
        {"version", 'v', false},        {"percentiles", 0, true},  {"stats-all", 0, false},
        {"percentile-method", 0, true}, {"floors", 0, true},       {"floor-penalty", 0, true},
        {"floor-penalty-px", 0, true},  {"score", 0, true},        {"frame", 0, true},
        {"sync", 0, false},             {"label", 0, true},        {"by", 0, true},
        {"buildings", 0, false},        {"building-penalty", 0, true},
        {"points", 0, true},
    };
    for (const KnownOption& option : IntervalKnownOptions()) options.push_back(option);
    for (const KnownOption& option : WhereKnownOptions()) options.push_back(option);
    // Every output takes a value, the path to write or - for standard output. Taking them from the
    // table makes a new row known to the parser without a change here.
    for (const OutputRow& row : kOutputTable) options.push_back({row.option, row.shortOption, true});
    for (const KnownOption& chart : ChartKnownOptions()) options.push_back(chart);
    return options;
}

const std::vector<KnownOption> kConvertOptions = {
    {"frame", 0, true}, {"map", 0, true}, {"output", 'o', true}, {"floors-out", 0, true}, {"help", 'h', false},
    {"sync", 0, false},
};

// An option of a plot run given to convert is named as such, not as unknown.
void RefuseRunOptions(int argc, char** argv) {
    // A trial parse that looks only for an unknown long option; any other problem is left for
    // ReadCommandLine, which parses the same arguments again and reports it. "convert p.csv
    // --score ipin" stops at --score, which RunOptions knows, so the user reads that it belongs to
    // a plot run.
    const CommandLineOutcome read = ParseCommandLine(argc, argv, kConvertOptions);
    if (read.problem != CommandLineProblem::UnknownOption || read.option.rfind("--", 0) != 0) return;
    // The two dashes go because the known names are stored without them.
    const std::string name = read.option.substr(2);
    for (const KnownOption& run : RunOptions())
        if (name == run.name)
            throw UsageError("convert takes no '" + read.option + "': it is an option of a plot run (quivale-plot "
                             "RESULTS... " + read.option + "); convert writes a results file");
}

// Checks the points file first, then the frame and the output, so the first one missing in that
// order is the one reported. Map and floors file may stay empty.
ConvertOptions ReadConvertOptions(const CommandLine& line) {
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
    c.sync = line.IsSet("sync");
    if (c.frame.empty()) throw UsageError("convert needs --frame FILE: the plan frame that places the points");
    if (c.output.empty()) throw UsageError("convert needs -o RESULTS: the results file to write");
    return c;
}

}  // namespace

PlotCommand ParsePlotCommand(int argc, char** argv) {
    PlotCommand command;
    // Starts at argv + 1, or at argv itself when argc is 0, so that the range is never reversed.
    // The command word is part of the copy.
    const std::vector<std::string> given(argv + std::min(argc, 1), argv + argc);  // before parsing reorders them
    // Only the exact first argument is a command, so a results file called convert has to be given
    // another way, for example as ./convert.
    const bool convert = argc > 1 && std::strcmp(argv[1], "convert") == 0;
    const bool compare = argc > 1 && std::strcmp(argv[1], "compare") == 0;
    // Skipping one argument puts the command word in the place of the program name. This has to
    // run before ReadCommandLine, which knows only convert's own options.
    if (convert) RefuseRunOptions(argc - 1, argv + 1);
    const CommandLine line = convert   ? ReadCommandLine(argc - 1, argv + 1, kConvertOptions)
                             : compare ? ReadCommandLine(argc - 1, argv + 1, CompareOptions(RunOptions()))
                                       : ReadCommandLine(argc, argv, RunOptions());
    // Neither help nor version needs inputs or outputs, so both are settled before the options are
    // read; a command line that cannot be parsed has thrown before this point all the same.
    if (line.IsSet("help")) {
        command.action = PlotAction::ShowHelp;
    } else if (line.IsSet("version")) {
        command.action = PlotAction::ShowVersion;
    } else if (convert) {
        command.action = PlotAction::Convert;
        command.convert = ReadConvertOptions(line);
    } else {
        // Compare is a plot run with some options barred and some added: the barred ones are
        // refused first, then the common ones are read, and compare's own are put on top of the
        // result.
        if (compare) RefuseWhatCompareDoesNotTake(line);
        command.options = ReadPlotOptions(line);
        // Set after the assignment above, which replaces the whole options object and would wipe
        // it.
        command.options.given = given;
        if (compare) ReadCompareOptions(line, command.options);
    }
    return command;
}
