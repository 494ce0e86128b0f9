/*
 * Opens a points file, chooses how it is read, and turns the table into pixel rows and text. A
 * regular file goes to the block reading first and to the line reading when that yields no table;
 * anything else, or a reading set to lineByLine, goes straight to the line reading. ToPlanRows
 * needs a table read with a frame, since it walks the cells kept only then; a table without them
 * gives no rows.
 */
#include "data/points_csv.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "data/file_reading.h"
#include "data/points_rows.h"

using namespace points_detail;

namespace {

constexpr int kEndColumn = -1;  // a first column of -1 ends the results table

// An error of 0 is told as EIO, so the message never carries the text for success.
InputProblem CannotRead(const std::string& path, int error) {
    return {"cannot read " + std::string(kWhat), path, 0, std::strerror(error != 0 ? error : EIO)};
}

InputResult<PointsTable> ReadOpen(int fd, const std::string& path, const PointsReading& reading) {
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // With a size of 0 the line reading cannot judge the file by its header and checks the limit
    // at each row instead.
    const std::uint64_t size = regular ? std::uint64_t(info.st_size) : 0;
    const std::uint64_t limit = reading.memoryLimit != 0 ? reading.memoryLimit : AvailableMemory();
    if (regular && !reading.lineByLine) {
        // An empty optional carries no reason, so whatever stopped the blocks is found again and
        // worded by the line reading.
        std::optional<PointsTable> table = ReadPointBlocks(fd, size, reading, limit);
        if (table) return std::move(*table);
        // What the blocks do not take is read again from the start, line by line.
        if (lseek(fd, 0, SEEK_SET) != 0) return CannotRead(path, errno);
    }
    return ReadPointLines(fd, path, reading, limit, size);
}

// Column cx, row H - 1 - cy, when both fit in 32 bits.
std::optional<PlanPixel> PixelOf(std::int64_t cellX, std::int64_t cellY, int planHeight) {
    // Cells count up from the origin, rows down from the top: in a plan 100 high, cell 0 is row 99
    // and cell 99 is row 0. The row stays in 64 bits until its range is checked.
    const std::int64_t row = std::int64_t(planHeight) - 1 - cellY;
    const auto fits = [](std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    if (!fits(cellX) || !fits(row)) return std::nullopt;
    return PlanPixel{int(cellX), int(row)};
}

// The pixel of a row's true or estimated point, or why it can have none.
std::optional<PlanPixel> Pixel(const PointCells& cells, bool estimate, int planHeight, std::string& reason) {
    const std::string point = std::string("the ") + (estimate ? "estimated" : "true") + " point";
    const auto pixel =
        estimate ? PixelOf(cells.xEst, cells.yEst, planHeight) : PixelOf(cells.xTrue, cells.yTrue, planHeight);
    if (!pixel) reason = point + " lies outside 32-bit pixels";
    if (pixel && pixel->column == kEndColumn)
        reason = point + " lies in pixel column -1, which would end the " + (estimate ? "second path" : "table");
    // The reason decides the outcome, so it must arrive empty: text left by an earlier point would
    // reject a good one.
    return reason.empty() ? pixel : std::nullopt;
}

// The values 3 and 4 give "3 4" and a line end, with no blank before the first.
std::string Line(std::initializer_list<int> values) {
    std::string line;
    for (int v : values) line += (line.empty() ? "" : " ") + std::to_string(v);
    return line + "\n";
}

}  // namespace

InputResult<PointsTable> ReadPointsCsv(const std::string& path, const PointsReading& reading) {
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), OpenPolicy::AnyReadable, outcome);
    if (fd < 0) return CannotRead(path, outcome.error);
    try {
        InputResult<PointsTable> table = ReadOpen(fd, path, reading);
        close(fd);
        return table;
    } catch (...) {  // out of memory: the file is closed all the same
        close(fd);
        throw;
    }
}

InputResult<PlanRows> ToPlanRows(const PointsTable& points, int planHeight, const std::string& path) {
    PlanRows plan;
    plan.rows.reserve(points.cells.size());
    for (const PointCells& cells : points.cells) {
        std::string reason;
        const std::optional<PlanPixel> first = Pixel(cells, false, planHeight, reason);
        // The estimate is tried only when the true point has a pixel, so the reason names the
        // first point that failed, and an empty second stands for either failure.
        const std::optional<PlanPixel> second = first ? Pixel(cells, true, planHeight, reason) : std::nullopt;
        if (!second) return InputProblem{kWhat, path, cells.line, reason};
        plan.rows.push_back({first->column, first->row, second->column, second->row});
    }
    plan.beyondViewer = plan.rows.size() > std::size_t(ResultTable::kMaxRows);
    return plan;
}

std::string ResultsText(const std::vector<PixelRow>& rows) {
    std::string text;
    for (const PixelRow& r : rows) text += Line({r.x1, r.y1, r.x2, r.y2});
    return text;
}

std::string FloorsText(const std::vector<FloorPair>& floors) {
    std::string text;
    for (const FloorPair& f : floors) text += Line({f.trueFloor, f.estimatedFloor});
    return text;
}
