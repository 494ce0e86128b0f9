// The floors file: one line per results row, "true_floor estimated_floor",
// cut into fields as results lines are (1024-byte pieces, runs of space,
// comma, tab). Lines of fewer than two fields are skipped; further fields
// are ignored; the two fields must be integers ([+-]digits, 32 bits).
// Usable line i belongs to row i of the rows that count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/file_reading.h"
#include "data/input_result.h"

struct FloorPair {
    int trueFloor;
    int estimatedFloor;
};

// A row's true and estimated building: the floors file's third and fourth
// columns, read only when asked (quivale-plot --buildings).
struct BuildingPair {
    int trueBuilding;
    int estimatedBuilding;
};

struct FloorLines {
    ReadOutcome outcome;            // count: usable lines kept; moreFollowed as asked
    std::vector<FloorPair> floors;  // the usable lines, in order
    std::vector<BuildingPair> buildings;  // with buildings asked: one per usable line
    bool missingBuildings = false;  // the bad line has no third and fourth field (buildings asked)
    std::int64_t badLine = 0;               // 1-based line of the file with a field that is no integer; 0 if none
    std::string badField;           // that field (its first 40 bytes)
};

// Reads the floors file open on `fd`, at most `maxLines` usable lines (with
// options.lookForMore, then whether another follows); stops at the first
// line whose field is no integer. Keeps options.limitUseless.
// With `buildings`, a usable line needs four integer fields, the last two
// the buildings.
FloorLines ReadFloorLines(int fd, const ReadOptions& options = {},
                          std::size_t maxLines = std::numeric_limits<std::size_t>::max(), bool buildings = false);

// The floors file at `path`, opened as `policy` allows and read as
// ReadFloorLines reads; or the problem that makes it unusable: it cannot be
// read ("cannot read floors file", the path, why), or FloorLineProblem's.
InputResult<FloorLines> ReadFloorsFile(const std::string& path, OpenPolicy policy, const ReadOptions& options = {},
                                       std::size_t maxLines = std::numeric_limits<std::size_t>::max(),
                                       bool buildings = false);

// The problem of the bad line of `lines` (badLine > 0), naming `path`:
// "floors file 'f.txt' line 3: '1.5' is not an integer floor ([+-]digits, 32 bits)".
InputProblem FloorLineProblem(const FloorLines& lines, const std::string& path);

// How the usable lines pair with the rows.
enum class FloorPairing {
    Paired,       // one line for each row
    TooFew,       // fewer lines than rows: an error
    MoreIgnored,  // lines beyond the rows, ignored: a warning
};
FloorPairing PairFloors(std::size_t usableLines, bool moreFollowed, std::size_t rows);
// The line a tool prints for a pairing other than Paired, naming `path`:
// "floors file 'f.txt' has 3 usable lines for 5 rows". Empty for Paired.
std::string PairingMessage(FloorPairing pairing, const std::string& path, std::size_t usableLines, std::size_t rows);

// Error plus penalty * |true - estimated| for each error, the floors paired
// in order (there must be at least as many floors as errors). The penalty is
// in the errors' unit.
std::vector<double> PenalisedErrors(const std::vector<double>& errors, const std::vector<FloorPair>& floors,
                                    double penalty);
// The fraction of the first `rows` floors whose estimate is right; `rows` > 0.
double FloorHitRate(const std::vector<FloorPair>& floors, std::size_t rows);
