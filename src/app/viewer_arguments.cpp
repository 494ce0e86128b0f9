/*
 * Turns the command line into a ViewerStart, or into help, version or error output with an exit
 * status. PrepareViewer calls ParseViewerArguments, which splits the arguments against kOptions,
 * checks how the options combine, gathers the file names in a StartPaths and only then has
 * ReadStartFiles open them. Bad usage is therefore reported before a file is touched. The outcome
 * comes back as a ViewerCommand, which PrepareViewer maps to output and a status.
 */
#include "app/viewer_arguments.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "app/cli/command_line.h"
#include "app/viewer_start_files.h"
#include "data/number_text.h"
#include "data/printable_text.h"

namespace {

// Long name, short letter (0 for none), and whether a value follows. The empty-value check in
// ParseViewerArguments walks this table, so a new option with a value is covered there, but its
// value must still be fetched by name.
const std::vector<KnownOption> kOptions = {
    {"samples", 0, true}, {"map", 0, true},  {"frame", 0, true},   {"floors", 0, true},
    {"error-max", 0, true}, {"zones", 0, true}, {"walls", 0, true}, {"ci", 0, true},
    {"points", 0, true},    {"help", 'h', false},   {"version", 'v', false},
};

// Only the last four characters count, in lower case, so "run.CSV" matches. Shorter names, the
// empty one included, leave early because size() - 4 would wrap round and substr would throw.
bool EndsWithCsv(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ending = name.substr(name.size() - 4);
    // std::tolower takes an unsigned char value or EOF; without the cast, a byte above 127 in a
    // name could reach it as a negative number.
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".csv";
}

// One line on standard error, whatever a name or a field in it held.
void Say(const char* prefix, const std::string& line) {
    const std::string shown = std::string(prefix) + Printable(line) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stderr);
}

// The value of the last use of an option; empty when not given.
std::string Last(const CommandLine& line, const std::string& name) {
    // With "--map a.png --map b.png" this gives b.png. Empty can mean "not given" only because
    // ParseViewerArguments refuses empty values before it calls this.
    const std::vector<std::string> values = line.Values(name);
    return values.empty() ? std::string() : values.back();
}

}  // namespace

// Written by hand, apart from kOptions: an option added there does not appear here by itself. The
// codes 1 and 2 at the end must agree with what PrepareViewer returns.
std::string ViewerHelpText() {
    return "Usage: quivale-viewer [RESULTS | --points FILE] [--samples FILE] [--map IMAGE] [--frame FILE]\n"
           "                      [--floors FILE] [--error-max N] [--zones FILE] [--walls FILE] [--ci LEVEL]\n"
           "The QUIVALE Results Viewer: a results file's rows and the samples over a floor plan.\n"
           "\n"
           "  RESULTS            a results file to show, one row \"x1 y1 x2 y2\" per line; with\n"
           "                     --frame, a name ending in .csv is a points file in metres\n"
           "  --points FILE      a points file whatever its name (needs --frame): its rows placed\n"
           "                     on the plan, its figures from the metres, as quivale-plot reads it\n"
           "  --samples FILE     a samples file to show (\"x,y\" per line)\n"
           "  --map IMAGE        the floor plan, a PNG or BMP of up to 25 million pixels, in\n"
           "                     place of the built-in one\n"
           "  --frame FILE       the plan frame (YAML: resolution in metres per pixel, origin,\n"
           "                     optional image): the scale, and the plan unless --map is given\n"
           "  --floors FILE      the true and estimated floor of each row (\"true est\" per line)\n"
           "  --error-max N      the top of the error colours (F3), in metres with a scale, else\n"
           "                     in pixels; default: the 95th percentile of the rows' errors\n"
           "  --zones FILE       named zones in plan pixels (\"zone NAME\", then a ring of corners\n"
           "                     \"x,y x,y ...\" per line), outlined over the plot\n"
           "  --walls FILE       a mask of the plan's size (PNG or BMP) whose dark pixels are walls:\n"
           "                     estimates in walls are crossed\n"
           "  --ci LEVEL         F2 adds each figure's confidence interval at LEVEL percent (e.g. 95),\n"
           "                     worked out after the window shows: the bootstrap of quivale-plot --ci\n"
           "  -h, --help         show this help and stop\n"
           "  -v, --version      show the version and stop\n"
           "\n"
           "Files are read as the load key l reads them. Press F1 in the window for the keys.\n"
           "Limits: 1023 rows of a results file, 1024 samples, a plan of 25 million pixels.\n"
           "Exit codes: 0 when the window is closed; 1 a file cannot be read; 2 bad usage.\n";
}

ViewerArguments ParseViewerArguments(int argc, char** argv) {
    ViewerArguments parsed;
    // Captures parsed by reference and returns a copy of it, so a check can end the parse in one
    // return statement.
    const auto usage = [&](std::string problem) {
        parsed.command = ViewerCommand::BadUsage;
        parsed.problem = std::move(problem) + " (see quivale-viewer --help)";
        return parsed;
    };
    // Help and version stop the reading: what follows them is not looked at.
    const CommandLineOutcome read = ParseCommandLine(argc, argv, kOptions, {"help", "version"});
    const CommandLine& line = read.line;
    // Each --error-max is checked where it stands, before a problem further on.
    for (const std::string& value : line.Values("error-max")) {
        double number = 0;
        // Written as !(number > 0) so that NaN is refused along with zero and negative numbers.
        if (!ParseNumber(value, number) || !(number > 0))
            return usage("--error-max needs a number above 0, not '" + value + "'");
        // Later uses overwrite earlier ones: "--error-max 2 --error-max 5" leaves 5.
        parsed.start.errorMax = number;
    }
    // Only help and version have short names, so another cluster of letters
    // (a toolkit option such as -qwindowtitle) is unknown as a whole.
    switch (read.problem) {
        case CommandLineProblem::None: break;
        case CommandLineProblem::MissingValue: return usage("option '" + read.argument + "' needs a value");
        case CommandLineProblem::UnknownOption:
        case CommandLineProblem::ValueNotTaken: return usage("unknown option '" + read.argument + "'");
    }
    // Tested before the file names are looked at, so help and version work whatever files the line
    // names.
    if (line.IsSet("help")) {
        parsed.command = ViewerCommand::Help;
        return parsed;
    }
    if (line.IsSet("version")) {
        parsed.command = ViewerCommand::Version;
        return parsed;
    }
    // An empty name names no file: it is not taken as the option left out.
    for (const KnownOption& option : kOptions)
        for (const std::string& value : option.takesValue ? line.Values(option.name) : std::vector<std::string>())
            if (value.empty()) return usage(std::string("--") + option.name + " needs a non-empty value");
    for (const std::string& name : line.positionals)
        if (name.empty()) return usage("the results file name is empty");
    if (line.positionals.size() > 1) return usage("one results file only, not also '" + line.positionals[1] + "'");
    if (line.IsSet("ci")) {
        const std::string level = Last(line, "ci");
        const std::optional<Percent> confidence = ParseConfidenceLevel(level);
        if (!confidence)
            return usage("--ci needs a confidence level above 0 and below 100, such as 95, not '" + level + "'");
        // Must be set before ReadStartFiles runs: reading a points file asks whether intervals has
        // a value to decide if it needs the error vectors.
        parsed.start.intervals = BootstrapOptions();
        parsed.start.intervals->level = *confidence;
    }
    StartPaths paths;
    if (!line.positionals.empty()) paths.results = line.positionals[0];
    paths.frame = Last(line, "frame");
    // A points file: --points FILE whatever its name, or with a frame a
    // results name ending in .csv (any case), as quivale-plot takes them.
    if (const std::string points = Last(line, "points"); !points.empty()) {
        if (!paths.results.empty())
            return usage("one results file only, not also '" + paths.results + "' with --points '" + points + "'");
        // ReadPoints dereferences start.frame, so resultsArePoints may be set only when a frame is
        // named; both places that set it keep to this.
        if (paths.frame.empty())
            return usage("--points needs --frame: a points file is in metres, placed on the plan by its frame");
        paths.results = points;
        paths.resultsArePoints = true;
    } else if (!paths.frame.empty() && EndsWithCsv(paths.results)) {
        // "run.csv" with --frame is a points file; without --frame the same name is read as an
        // ordinary results file.
        paths.resultsArePoints = true;
    }
    // These two checks come after the points file is settled, since a name ending in .csv may just
    // have set resultsArePoints.
    if (line.IsSet("floors") && paths.resultsArePoints)
        return usage("--floors is for a results file: a points file carries its floors in its floor_true and "
                     "floor_est columns");
    if (line.IsSet("floors") && paths.results.empty())
        return usage("--floors needs a results file: the floors are those of its rows");
    paths.samples = Last(line, "samples");
    paths.map = Last(line, "map");
    paths.floors = Last(line, "floors");
    paths.zones = Last(line, "zones");
    paths.walls = Last(line, "walls");
    // The first step that opens files. Warnings gathered before a problem are kept, so both can be
    // printed.
    parsed.problem = ReadStartFiles(paths, parsed.start, parsed.warnings);
    if (!parsed.problem.empty()) parsed.command = ViewerCommand::BadFile;
    return parsed;
}

int PrepareViewer(int argc, char** argv, ViewerStart& start) {
    ViewerArguments parsed = ParseViewerArguments(argc, argv);
    // Printed ahead of the switch so that they also appear when a file problem ends the start.
    for (const std::string& warning : parsed.warnings) Say("quivale-viewer: warning: ", warning);
    switch (parsed.command) {
        case ViewerCommand::Help: std::fputs(ViewerHelpText().c_str(), stdout); return 0;
        case ViewerCommand::Version: std::printf("quivale-viewer %s\n", QUIVALE_VERSION); return 0;
        case ViewerCommand::BadUsage: Say("quivale-viewer: ", parsed.problem); return 2;
        case ViewerCommand::BadFile: Say("quivale-viewer: ", parsed.problem); return 1;
        case ViewerCommand::Run: break;
    }
    // Reached only for Run; on the other paths the caller's start is left untouched.
    start = std::move(parsed.start);
    return -1;
}
