// The points file: positions in metres as CSV (RFC 4180),
// a header naming the columns x_true, y_true, x_est, y_est and, for floors,
// floor_true and floor_est together; in any order, other columns ignored
// (unless asked for: the buildings' building_true and building_est, a
// column to group the rows by). Every record has as many fields as the
// header. A UTF-8 byte-order mark is skipped; lines may end in CR LF. Files
// of any length are read, as far as the memory holds their rows: the
// figures need each row's error (8 bytes) and the sums of the error vectors,
// which take no memory per row; the rest is kept only when asked
// (BytesPerRow in points_rows.h). With a plan frame the points become
// results rows in plan pixels: the true point first, the estimate second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/error_vector.h"
#include "data/floors_file.h"
#include "data/input_result.h"
#include "data/plan_frame.h"
#include "data/vector_sums.h"

// The cells of a row's two points on the plan frame's grid, from the
// digits as written: floor((x - ox) / r) and floor((y - oy) / r), clamped at
// kFarCell; and the line its record starts on, for the messages.
struct PointCells {
    std::int64_t xTrue, yTrue, xEst, yEst;
    std::int64_t line;
};

struct PointsTable {
    std::vector<double> errors;  // metres: the distance between each row's true and estimated point
    VectorSums vectorSums;       // of every row's error vector, estimate minus truth
    bool hasFloors = false;
    std::vector<FloorPair> floors;  // one per row when hasFloors
    std::vector<PointCells> cells;  // one per row when read with a frame
    ErrorVectors vectors;           // one per row when asked
    std::vector<BuildingPair> buildings;  // one per row when asked
    // With a group column asked: each row's value, as its index among the
    // values in the order they first occur.
    std::vector<std::uint32_t> groups;
    std::vector<std::string> groupValues;
};

// At most this many different values in the column the rows are grouped by.
inline constexpr std::size_t kMostGroups = 65536;

// How a points file is read.
struct PointsReading {
    // With a frame, each row's cells are kept too (for ToPlanRows).
    const PlanFrame* frame = nullptr;
    // The memory its rows may take; 0: what the system has available.
    std::uint64_t memoryLimit = 0;
    // Read line by line with libcsv, the reference reading, even where the
    // faster block reading applies (for the tests that hold them equal).
    bool lineByLine = false;
    // Keep each row's error vector (the intervals and groups need them).
    bool vectors = false;
    // Read the columns building_true and building_est (integers), needed then.
    bool buildings = false;
    // Group the rows by this column's values (needed then); empty: none.
    std::string groupColumn;
};

// Reads the points file at `path`: its table, or the problem ("points file",
// the path, the line, the reason) of a file that cannot be read, is empty,
// lacks a column, has a field that is no number (or no integer floor or
// building), a record of the wrong length, or broken quotes, more than
// kMostGroups values to group by, or of one whose rows could
// need more memory than the limit: a regular file as soon as its header tells
// how many fields a record has (a record takes at least two bytes a field),
// anything else once its rows do.
InputResult<PointsTable> ReadPointsCsv(const std::string& path, const PointsReading& reading = {});

struct PlanPixel {
    int column;
    int row;
};

struct PixelRow {
    int x1, y1, x2, y2;
};

struct PlanRows {
    std::vector<PixelRow> rows;
    bool beyondViewer = false;  // more rows than the viewer's 1023
};

// The rows in the pixels of a plan `planHeight` high, from the cells of a
// table read with its frame: column floor((x - ox) / r), row
// planHeight - 1 - floor((y - oy) / r); or the problem ("points file",
// `path`, the row's line) of a point outside 32-bit pixels, or in pixel
// column -1: as x1 it would end the table, as x2 the second path.
InputResult<PlanRows> ToPlanRows(const PointsTable& points, int planHeight, const std::string& path);

// A results file of the rows ("x1 y1 x2 y2" lines), a floors file of the
// floors ("true estimated" lines).
std::string ResultsText(const std::vector<PixelRow>& rows);
std::string FloorsText(const std::vector<FloorPair>& floors);
