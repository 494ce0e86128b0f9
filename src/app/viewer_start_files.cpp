#include "app/viewer_start_files.h"

#include <unistd.h>

#include <memory>
#include <utility>

#include "data/error_stats.h"
#include "data/file_reading.h"
#include "data/floors_file.h"
#include "data/input_result.h"
#include "data/path_parts.h"
#include "data/points_header.h"
#include "data/points_csv.h"
#include "data/zones_file.h"
#include "frame/side_content.h"
#include "image/plan_image.h"
#include "render/plot_painter.h"
#include "render/wall_hits.h"

namespace {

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
// most the table's): what its floors file must give a line for, and what
// the figures are over.
std::vector<ResultRow> RowsThatCount(const std::string& results) {
    ReadOutcome outcome;
    const int fd = OpenForReading(results.c_str(), OpenPolicy::RegularOnly, outcome);
    if (fd < 0) return {};
    auto table = std::make_unique<ResultTable>();
    outcome = ReadResultRows(fd, *table);
    close(fd);
    PlotData rows;
    rows.SetResultRows(*table, outcome.count);
    return ShownRows(rows);
}

// The floors of the results file's rows, as quivale-plot pairs them: fewer
// usable lines than rows is a problem, more a warning.
std::string ReadFloors(const std::string& path, const std::string& results, ViewerStart& start,
                       std::vector<std::string>& warnings) {
    const std::size_t rows = RowsThatCount(results).size();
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

// Whether the results file's first line is a points header. Inputs are told
// apart by their names, never by their content: this is only a hint.
bool BeginsWithPointColumns(const std::string& results) {
    ReadOutcome outcome;
    const int fd = OpenForReading(results.c_str(), OpenPolicy::RegularOnly, outcome);
    if (fd < 0) return false;
    auto table = std::make_unique<ResultTable>();
    outcome = ReadResultRows(fd, *table);
    close(fd);
    return NamesPointColumns(outcome.firstLine);
}

// A points file read as quivale-plot reads it: the errors from the metres,
// the rows placed in the pixels of the plan the frame places them on, the
// floors from its columns.
std::string ReadPoints(const std::string& path, ViewerStart& start, std::vector<std::string>& warnings) {
    PointsReading reading;
    reading.frame = &*start.frame;
    reading.vectors = start.intervals.has_value();
    InputResult<PointsTable> read = ReadPointsCsv(path, reading);
    if (!read) return read.Problem().Message();
    PointsTable& table = read.Value();
    const int height = start.map.pixels.empty() ? kPlotHeight : start.map.height;
    InputResult<PlanRows> placed = ToPlanRows(table, height, path);
    if (!placed) return placed.Problem().Message();
    PlanRows& plan = placed.Value();
    if (plan.beyondViewer)
        warnings.push_back("points file '" + path + "' has " + std::to_string(plan.rows.size()) +
                           " rows; the plot shows the first " + std::to_string(ResultTable::kMaxRows) +
                           " (the figures use them all)");
    start.points = ViewerStart::Points{std::move(plan.rows), std::move(table.errors),
                                       PointVectors{table.vectorSums, std::move(table.vectors)}};
    if (table.hasFloors) {
        start.floors = std::move(table.floors);
        start.floorsName = path;
    }
    return {};
}

// The zones and the walls, the walls of the plan's size; the first problem, or empty.
std::string ReadPlaces(const StartPaths& paths, ViewerStart& start) {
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

// With a frame, the rows whose error overflows its scale are refused as
// the window would refuse them; the line, or empty.
std::string RefusedRows(const StartPaths& paths, const ViewerStart& start) {
    if (!start.frame || paths.results.empty()) return {};
    SideSources sources;
    sources.name = paths.results;
    sources.scale = Scale::FromMetresPerPixel(start.frame->resolution);
    sources.floors = start.floors;
    sources.pointErrors = start.points ? &start.points->errors : nullptr;
    return NonFiniteRowLine(start.points ? std::vector<ResultRow>() : RowsThatCount(paths.results), sources)
        .value_or(std::string());
}

}  // namespace

// Reads what must be read before the window opens, regular files only (a
// pipe or a terminal would hold the start for ever); the first problem, or empty.
std::string ReadStartFiles(const StartPaths& paths, ViewerStart& start, std::vector<std::string>& warnings) {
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
    if (paths.resultsArePoints) {
        if (std::string p = ReadPoints(paths.results, start, warnings); !p.empty()) return p;
    } else if (!paths.results.empty() && BeginsWithPointColumns(paths.results)) {
        warnings.push_back("results file '" + paths.results + "' looks like a points file: give it with --points");
    }
    if (!paths.floors.empty())
        if (std::string p = ReadFloors(paths.floors, paths.results, start, warnings); !p.empty()) return p;
    if (std::string p = RefusedRows(paths, start); !p.empty()) return p;
    return ReadPlaces(paths, start);
}

