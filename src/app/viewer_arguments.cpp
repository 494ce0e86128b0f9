#include "app/viewer_arguments.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "app/cli/command_line.h"
#include "data/error_stats.h"
#include "data/file_reading.h"
#include "data/floors_file.h"
#include "data/input_result.h"
#include "data/number_text.h"
#include "data/path_parts.h"
#include "data/zones_file.h"
#include "image/plan_image.h"
#include "render/plot_painter.h"
#include "render/wall_hits.h"

namespace {

const std::vector<OptionSpec> kOptions = {
    {"samples", 0, true}, {"map", 0, true},  {"frame", 0, true},   {"floors", 0, true},
    {"error-max", 0, true}, {"zones", 0, true}, {"walls", 0, true}, {"ci", 0, true},
    {"help", 0, false},     {"version", 0, false},
};

// The value of the last use of an option; empty when not given.
std::string Last(const CommandLine& line, const std::string& name) {
    const std::vector<std::string> values = line.Values(name);
    return values.empty() ? std::string() : values.back();
}

struct Paths {
    std::string results, samples, map, frame, floors, zones, walls;
};

// Empty when the file can be opened as the readers open it; else why not.
std::string OpenProblem(const char* what, const std::string& path) {
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), OpenPolicy::RegularOnly, outcome);
    if (fd >= 0) {
        close(fd);
        return {};
    }
    return std::string("cannot read ") + what + " '" + path + "': " + ReadProblem(outcome);
}

// Keeps what a reader read in `into`; its problem's line, or empty.
template <typename T, typename Into>
std::string Keep(InputResult<T> result, Into& into) {
    if (!result) return result.Problem().Message();
    into = std::move(result).Value();
    return {};
}

// The rows of the results file that count (before the first end row, at
// most the table's): what its floors file must give a line for.
std::size_t RowsThatCount(const std::string& results) {
    ReadOutcome outcome;
    const int fd = OpenForReading(results.c_str(), OpenPolicy::RegularOnly, outcome);
    if (fd < 0) return 0;
    auto table = std::make_unique<ResultTable>();
    outcome = ReadResultRows(fd, *table);
    close(fd);
    PlotData rows;
    rows.SetResultRows(*table, outcome.count);
    return ShownRows(rows).size();
}

// The floors of the results file's rows, as quivale-plot pairs them: fewer
// usable lines than rows is a problem, more a warning.
std::string ReadFloors(const std::string& path, const std::string& results, ViewerStart& start,
                       std::vector<std::string>& warnings) {
    const std::size_t rows = RowsThatCount(results);
    ReadOptions options;
    options.lookForMore = true;
    InputResult<FloorLines> read = ReadFloorsFile(path, OpenPolicy::RegularOnly, options, rows);
    if (!read) return read.Problem().Message();
    FloorLines& lines = read.Value();
    if (lines.outcome.encoding == TextEncoding::Utf16)
        warnings.push_back("floors file '" + path + "' is UTF-16; only ASCII or UTF-8 text is read, so it gives nothing");
    const FloorPairing pairing = PairFloors(lines.floors.size(), lines.outcome.moreFollowed, rows);
    const std::string message = PairingMessage(pairing, path, lines.floors.size(), rows);
    if (pairing == FloorPairing::TooFew) return message;
    if (pairing == FloorPairing::MoreIgnored) warnings.push_back(message);
    lines.floors.resize(rows);
    start.floors = std::move(lines.floors);
    start.floorsName = path;
    return {};
}

// The zones and the walls, the walls of the plan's size; the first problem, or empty.
std::string ReadPlaces(const Paths& paths, ViewerStart& start) {
    if (!paths.zones.empty())
        if (std::string p = Keep(ReadZonesFile(paths.zones, OpenPolicy::RegularOnly), start.zones); !p.empty())
            return p;
    if (paths.walls.empty()) return {};
    PixelImage mask;
    std::string error;
    if (!ReadPlanImage(paths.walls, mask, error, true)) return "cannot read walls mask '" + paths.walls + "': " + error;
    const bool builtIn = start.map.pixels.empty();
    const int width = builtIn ? kPlotWidth : start.map.width, height = builtIn ? kPlotHeight : start.map.height;
    if (mask.width != width || mask.height != height)
        return "walls mask '" + paths.walls + "': " + std::to_string(mask.width) + " x " + std::to_string(mask.height) +
               " pixels; the plan is " + std::to_string(width) + " x " + std::to_string(height);
    start.walls = WallMaskOf(mask);
    return {};
}

// Reads what must be read before the window opens, regular files only (a
// pipe or a terminal would hold the start for ever); the first problem, or empty.
std::string ReadFiles(const Paths& paths, ViewerStart& start, std::vector<std::string>& warnings) {
    if (!paths.results.empty()) {
        if (std::string p = OpenProblem("results file", paths.results); !p.empty()) return p;
        start.results = AbsolutePath(paths.results);
    }
    if (!paths.samples.empty()) {
        if (std::string p = OpenProblem("samples file", paths.samples); !p.empty()) return p;
        start.samples = AbsolutePath(paths.samples);
    }
    std::string map = paths.map;
    if (!paths.frame.empty()) {
        if (std::string p = Keep(ReadPlanFrame(paths.frame, OpenPolicy::RegularOnly), start.frame); !p.empty())
            return p;
        if (map.empty()) map = start.frame->image;
    }
    if (!map.empty()) {
        std::string error;
        if (!ReadPlanImage(map, start.map, error, true)) return "cannot read map '" + map + "': " + error;
        start.mapPath = AbsolutePath(map);
    }
    if (!paths.floors.empty())
        if (std::string p = ReadFloors(paths.floors, paths.results, start, warnings); !p.empty()) return p;
    return ReadPlaces(paths, start);
}

}  // namespace

std::string ViewerHelpText() {
    return "Usage: quivale-viewer [RESULTS] [--samples FILE] [--map IMAGE] [--frame FILE]\n"
           "                      [--floors FILE] [--error-max N] [--zones FILE] [--walls FILE] [--ci LEVEL]\n"
           "The QUIVALE Results Viewer: a results file's rows and the samples over a floor plan.\n"
           "\n"
           "  RESULTS            a results file to show, one row \"x1 y1 x2 y2\" per line\n"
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
           "  --help             show this help and stop\n"
           "  --version          show the version and stop\n"
           "\n"
           "Files are read as the load key l reads them. Press F1 in the window for the keys.\n"
           "Limits: 1023 rows of a results file, 1024 samples, a plan of 25 million pixels.\n"
           "Exit codes: 0 when the window is closed; 1 a file cannot be read; 2 bad usage.\n";
}

ViewerArguments ParseViewerArguments(int argc, char** argv) {
    ViewerArguments parsed;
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
        if (!ParseNumber(value, number) || !(number > 0))
            return usage("--error-max needs a number above 0, not '" + value + "'");
        parsed.start.errorMax = number;
    }
    // Every option is a long one, so a cluster of letters is unknown as a whole.
    switch (read.problem) {
        case CommandLineProblem::None: break;
        case CommandLineProblem::MissingValue: return usage("option '" + read.argument + "' needs a value");
        case CommandLineProblem::UnknownOption:
        case CommandLineProblem::ValueNotTaken: return usage("unknown option '" + read.argument + "'");
    }
    if (line.IsSet("help")) {
        parsed.command = ViewerCommand::Help;
        return parsed;
    }
    if (line.IsSet("version")) {
        parsed.command = ViewerCommand::Version;
        return parsed;
    }
    // An empty name names no file: it is not taken as the option left out.
    for (const OptionSpec& option : kOptions)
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
        parsed.start.intervals = BootstrapOptions();
        parsed.start.intervals->level = *confidence;
    }
    if (line.IsSet("floors") && line.positionals.empty())
        return usage("--floors needs a results file: the floors are those of its rows");
    Paths paths;
    if (!line.positionals.empty()) paths.results = line.positionals[0];
    paths.samples = Last(line, "samples");
    paths.map = Last(line, "map");
    paths.frame = Last(line, "frame");
    paths.floors = Last(line, "floors");
    paths.zones = Last(line, "zones");
    paths.walls = Last(line, "walls");
    parsed.problem = ReadFiles(paths, parsed.start, parsed.warnings);
    if (!parsed.problem.empty()) parsed.command = ViewerCommand::BadFile;
    return parsed;
}

int PrepareViewer(int argc, char** argv, ViewerStart& start) {
    ViewerArguments parsed = ParseViewerArguments(argc, argv);
    for (const std::string& warning : parsed.warnings) std::fprintf(stderr, "quivale-viewer: warning: %s\n", warning.c_str());
    switch (parsed.command) {
        case ViewerCommand::Help: std::fputs(ViewerHelpText().c_str(), stdout); return 0;
        case ViewerCommand::Version: std::printf("quivale-viewer %s\n", QUIVALE_VERSION); return 0;
        case ViewerCommand::BadUsage:
            std::fprintf(stderr, "quivale-viewer: %s\n", parsed.problem.c_str());
            return 2;
        case ViewerCommand::BadFile:
            std::fprintf(stderr, "quivale-viewer: %s\n", parsed.problem.c_str());
            return 1;
        case ViewerCommand::Run: break;
    }
    start = std::move(parsed.start);
    return -1;
}
