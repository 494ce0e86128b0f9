// What both readers of the points file share: the columns the header names,
// and the rows a record's fields make (numbers, floors, errors and, with a
// plan frame, the cells of the points).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/grid_cell.h"
#include "data/points_csv.h"

namespace points_detail {

inline constexpr const char* kWhat = "points file";

enum Column { XTrue, YTrue, XEst, YEst, FloorTrue, FloorEst, BuildingTrue, BuildingEst, kColumns };
inline constexpr std::array<const char*, kColumns> kColumnNames = {
    "x_true", "y_true", "x_est", "y_est", "floor_true", "floor_est", "building_true", "building_est"};

// The header's columns: where each named one stands (-1: not there, or not
// asked for), and how many fields a record has.
struct Columns {
    std::array<int, kColumns> index{};
    std::size_t fields = 0;
    bool hasFloors = false;
    bool hasBuildings = false;   // asked for, and so both there
    int group = -1;              // the column the rows are grouped by, when asked
    bool vectors = false;        // each row's error vector kept
    std::string groupName;
};

// The columns of a header record as `reading` asks for them, or the reason
// it is refused.
std::optional<Columns> ReadColumns(const std::vector<std::string_view>& header, const PointsReading& reading,
                                   std::string& reason);

// The plan frame's grid, as written.
struct Grid {
    GridAxis x;
    GridAxis y;
};
std::optional<Grid> GridOf(const PlanFrame* frame);

// Rows gathered into a table. Add takes one record's fields; a record that is
// refused leaves the table as it was and says why.
class RowGatherer {
public:
    RowGatherer(const Columns& columns, const Grid* grid, PointsTable& table) :
        m_columns(columns), m_grid(grid), m_table(table) {}

    bool Add(const std::string_view* fields, std::size_t count, std::int64_t line, std::string& reason);

private:
    bool Number(const std::string_view* fields, Column column, double& value, std::string& reason) const;
    bool Integer(const std::string_view* fields, Column column, const char* what, int& value,
                 std::string& reason) const;
    bool Group(std::string_view value, std::string& reason);

    const Columns& m_columns;
    const Grid* m_grid;
    PointsTable& m_table;
    std::unordered_map<std::string, std::uint32_t> m_groupOf;  // each group value's index
    std::uint32_t m_lastGroup = 0;                             // the last row's, looked up first
};

// Appends the rows of `part` (read after `table`'s) to `table`, its groups
// renumbered as they first occur in both; false when they make more than
// kMostGroups.
bool AppendGroups(PointsTable& table, const PointsTable& part);

// The bytes each row keeps in memory: its error and, as asked, its floors,
// buildings, error vector, group and cells.
std::size_t BytesPerRow(const Columns& columns, bool cells);

// The memory a points file may take: what the system has available, within
// the process's limits.
std::uint64_t AvailableMemory();

// "12.3 MB".
std::string SizeText(std::uint64_t bytes);

// The refusal of a file of `bytes` whose records have `fields` fields each,
// when its rows could need more than `limit` bytes (rows take at least two
// bytes a field: a digit and a comma or a line end); empty when it fits.
std::string SizeRefusal(std::uint64_t bytes, std::size_t fields, std::size_t bytesPerRow, std::uint64_t limit);

}  // namespace points_detail

namespace points_detail {

// The two readings of a points file open on `fd` (a regular file of `size`
// bytes, or 0 for anything else), its rows within `limit` bytes of memory.
// The line reading, libcsv's, reads any file and gives every message.
InputResult<PointsTable> ReadPointLines(int fd, const std::string& path, const PointsReading& reading,
                                        std::uint64_t limit, std::uint64_t size);
// The block reading, in parallel, of a regular file whose records each lie
// on one line: nothing when the file holds anything else (a quote over a
// line end, a lone carriage return, a mistake), which the line reading then
// reads from the start and explains.
// How the block reading shares out a file: at most `threads` ranges, each
// of at least `rangeBytes`.
struct BlockPlan {
    unsigned threads = 0;  // 0: the processors there are, at most 8
    std::uint64_t rangeBytes = std::uint64_t(4) << 20;
};
std::optional<PointsTable> ReadPointBlocks(int fd, std::uint64_t size, const PointsReading& reading,
                                           std::uint64_t limit, const BlockPlan& plan = {});

}  // namespace points_detail
