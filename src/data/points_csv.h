// The points file: positions in metres as CSV (RFC 4180, read by libcsv),
// a header naming the columns x_true, y_true, x_est, y_est and, for floors,
// floor_true and floor_est together; in any order, other columns ignored.
// Every record has as many fields as the header. A UTF-8 byte-order mark is
// skipped; lines may end in CR LF. With a plan frame the points become
// results rows in plan pixels: the true point first, the estimate second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/floors_file.h"
#include "data/plan_frame.h"

struct PointRow {
    double xTrue, yTrue, xEst, yEst;  // metres
    std::int64_t line;                // where its record starts in the file
};

struct PointsTable {
    std::vector<PointRow> rows;
    bool hasFloors = false;
    std::vector<FloorPair> floors;  // one per row when hasFloors
};

// At most this many rows: a bound for inputs that never end.
constexpr std::size_t kMaxPointRows = std::size_t(1) << 22;

// Reads the points file at `path`. Throws InputError ("points file", the
// path, the line, the reason) for a file that cannot be read, is empty, lacks
// a column, has a field that is no number (or no integer floor), a record of
// the wrong length, broken quotes, or more than kMaxPointRows rows.
PointsTable ReadPointsCsv(const std::string& path);

// The distance between each row's true and estimated point, in metres.
std::vector<double> PointErrors(const PointsTable& points);

struct PixelRow {
    int x1, y1, x2, y2;
};

struct PlanRows {
    std::vector<PixelRow> rows;
    bool beyondViewer = false;  // more rows than the viewer's 1023
};

// The rows in the pixels of a plan `planHeight` high placed by `frame`.
// Throws InputError ("points file", `path`, the row's line) for a point
// outside 32-bit pixels, or in pixel column -1: as x1 it would end the
// table, as x2 the second path.
PlanRows ToPlanRows(const PointsTable& points, const PlanFrame& frame, int planHeight, const std::string& path);

// A results file of the rows ("x1 y1 x2 y2" lines), a floors file of the
// floors ("true estimated" lines).
std::string ResultsText(const std::vector<PixelRow>& rows);
std::string FloorsText(const std::vector<FloorPair>& floors);
