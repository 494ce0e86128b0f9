/*
 * Reads the inputs of a plot run into the state that is drawn and measured, and turns failures
 * into a PlotError with the file exit code. Results and samples share ReadInput, which opens,
 * reads, closes and collects warnings; their tables are handed to PlotData only after it returned,
 * so a failed file leaves the state as it was. Floors are read for a known number of rows, so
 * their results file has to be read first. Warnings gather in the caller's list and stop nothing.
 */
#include "app/plot/plot_inputs.h"

#include <unistd.h>

#include <memory>
#include <utility>

#include "app/plot/option_values.h"
#include "app/plot/plot_error.h"
#include "data/file_reading.h"
#include "data/points_header.h"
#include "image/plan_image.h"

namespace {

// What an input is called in messages, and what the viewer takes of it.
struct InputKind {
    const char* what;   // "results file"
    const char* items;  // "rows"
    // Only quoted in the warning about further items; ReadInput does not pass it to the reader.
    int limit;
    const char* taken;  // what happens to the first `limit`
};

// ReadInput recognises a results file by the address of this object, so a copy passed in its place
// would lose the hint about points files.
const InputKind kResultsInput{"results file", "rows", PlotData::kMaxRows, "used"};
const InputKind kSamplesInput{"samples file", "samples", PlotData::kMaxSamples, "drawn"};

// Opens and reads one input with `read`, throwing when it cannot be read,
// and notes what the viewer would not show of it.
template <class Read>
int ReadInput(const InputKind& kind, const std::string& path, std::vector<std::string>& warnings, Read&& read) {
    // Filled first by the opening, whose reason for failing goes into the message, then replaced
    // by the reader's answer.
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), OpenPolicy::AnyReadable, outcome);
    if (fd < 0) throw FileError(std::string("cannot read ") + kind.what, path, ReadProblem(outcome));
    ReadOptions options;
    options.lookForMore = true;
    options.limitUseless = true;  // a pipe or device may never end
    outcome = read(fd, options);
    // Closed before the outcome is judged, so that the throw below does not leave the descriptor
    // open.
    close(fd);
    // An error number counts even when the status says Read, so rows from a reading that broke off
    // are not used.
    if (outcome.status != ReadStatus::Read || outcome.error != 0)
        throw FileError(std::string("cannot read ") + kind.what, path, ReadProblem(outcome));
    const std::string named = std::string(kind.what) + " '" + path + "'";
    if (outcome.encoding == TextEncoding::Utf16)
        warnings.push_back(named + " is UTF-16; only ASCII or UTF-8 text is read, so it gives nothing");
    // Inputs are told apart by their names, never by their content; a header
    // of point columns is only a hint.
    if (&kind == &kResultsInput && NamesPointColumns(outcome.firstLine))
        warnings.push_back(named + " looks like a points file: give it with --points");
    if (outcome.moreFollowed)
        warnings.push_back(named + " has more than " + std::to_string(kind.limit) + " " + kind.items +
                           "; only the first " + std::to_string(kind.limit) + " are " + kind.taken);
    // The number of items now in the caller's table, which is passed on with the table as its
    // filled length.
    return outcome.count;
}

}  // namespace

void ReadResults(PlotData& state, const std::string& path, std::vector<std::string>& warnings) {
    auto rows = std::make_unique<ResultTable>();
    const int n = ReadInput(kResultsInput, path, warnings, [&](int fd, const ReadOptions& options) {
        return ReadResultRows(fd, *rows, options);
    });
    state.SetResultRows(*rows, n);
}

void ReadSamples(PlotData& state, const std::string& path, std::vector<std::string>& warnings) {
    auto samples = std::make_unique<SampleTable>();
    const int n = ReadInput(kSamplesInput, path, warnings, [&](int fd, const ReadOptions& options) {
        return ReadSampleList(fd, *samples, options);
    });
    state.SetSamples(*samples, n);
}

std::vector<FloorPair> ReadFloors(const std::string& path, std::size_t rows, std::vector<std::string>& warnings,
                                  std::vector<BuildingPair>* buildings) {
    ReadOptions options;
    options.lookForMore = true;
    options.limitUseless = true;
    // Accepted throws the reader's problem, if there is one, so the lines below have a usable
    // answer. Building fields are asked for only when the caller gave a place for them.
    FloorLines lines = Accepted(ReadFloorsFile(path, OpenPolicy::AnyReadable, options, rows, buildings != nullptr));
    if (lines.outcome.encoding == TextEncoding::Utf16)
        warnings.push_back("floors file '" + path + "' is UTF-16; only ASCII or UTF-8 text is read, so it gives nothing");
    // For 100 rows, 98 usable lines are too few and end the run, while 103 give a warning and lose
    // the last 3.
    const FloorPairing pairing = PairFloors(lines.floors.size(), lines.outcome.moreFollowed, rows);
    const std::string message = PairingMessage(pairing, path, lines.floors.size(), rows);
    if (pairing == FloorPairing::TooFew) throw PlotError(kExitFile, message);
    if (pairing == FloorPairing::MoreIgnored) warnings.push_back(message);
    // Too few lines have thrown by now, so this cuts surplus lines and does not fill rows up with
    // invented floors. The buildings are cut alike, to keep floor i and building i on row i.
    lines.floors.resize(rows);
    if (buildings) {
        lines.buildings.resize(rows);
        *buildings = std::move(lines.buildings);
    }
    // A member of a local variable is not moved by a plain return; without std::move the vector
    // would be copied.
    return std::move(lines.floors);
}

void LoadPlotImages(PlotImages& images, const std::string& mapPath) {
    // Needed even when a map is given, since the map replaces only the floor plan and the mark
    // still comes from the built-in images.
    if (!images.LoadBuiltIn()) throw PlotError(kExitFile, "the built-in map or mark image is missing");
    if (mapPath.empty()) return;
    PixelImage map;
    std::string error;
    if (!ReadPlanImage(mapPath, map, error)) throw FileError("cannot read map", mapPath, error);
    if (!images.UseMap(std::move(map))) throw FileError("cannot use map", mapPath, "no memory surface for it");
}
