/*
 * Turns the fields of a points file into table rows and reckons the memory they take. ReadColumns
 * maps the header's names to field positions; RowGatherer::Add uses that map to check and convert
 * a record, then appends to the table's vectors, which stay aligned by row. AppendGroups joins the
 * groups of a table read separately to another, renumbering its indices. BytesPerRow,
 * AvailableMemory and SizeRefusal give a reader the figures to refuse a file by before its rows
 * are stored.
 */
#include "data/points_rows.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sys/resource.h>

#include <fast_float/fast_float.h>

#include "data/number_text.h"

namespace points_detail {

namespace {

// Decimal text of a frame made in code: the shortest that reads back as its double.
std::string TextOf(const std::string& written, double value) {
    // The digits as written come first, so a resolution written 0.1 is taken as one tenth and not
    // as the double nearest to it.
    if (!written.empty()) return written;
    char digits[64];
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the error code is not looked at.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

DecimalText DecimalOf(const std::string& written, double value) {
    return ParseDecimal(TextOf(written, value)).value_or(DecimalText{});
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ParseNumber's rule, by fast_float (Debian's libfast-float-dev), which reads
// a field about a third faster than the standard library here. It takes a
// number whose value is a finite normal double; for anything else (a zero,
// a value too large or too small, a text it does not take) ParseNumber has
// the last word. Both round correctly, so a number they both take reads as
// the same double.
bool ReadNumber(std::string_view text, double& value) {
    std::string_view number = text;
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    const std::size_t first = !number.empty() && number[0] == '-' ? 1 : 0;
    // Words such as inf and nan, which fast_float would take, fail this test and are left to
    // ParseNumber.
    if (number.size() > first && (IsDigit(number[first]) || number[first] == '.')) {
        const auto [end, error] = fast_float::from_chars(number.data(), number.data() + number.size(), value);
        // The whole field must be used up: in 1.5m the parse stops after 1.5, so the text goes on
        // to ParseNumber.
        if (error == std::errc() && end == number.data() + number.size() && std::isnormal(value)) return true;
    }
    return ParseNumber(text, value);
}

// Cut at 40 bytes, so a long field cannot swamp the message.
std::string Quoted(std::string_view text) { return "'" + std::string(text.substr(0, 40)) + "'"; }

// No limit and a limit that cannot be read both give UINT64_MAX, which drops out when
// AvailableMemory takes the minimum.
std::uint64_t LimitOf(int resource) {
    struct rlimit limit {};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    return limit.rlim_cur;
}

// A number from the first line of a small system file that starts with it
// (or follows `key` there); UINT64_MAX when there is none.
std::uint64_t NumberIn(const char* path, const std::string& key, std::uint64_t unit) {
    // A file that cannot be opened yields no lines and so ends at UINT64_MAX. An empty key matches
    // the first line.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::uint64_t value = 0;
        const char* p = line.c_str() + key.size();
        while (*p == ' ') ++p;
        // A cgroup without a limit has the word max here; it does not parse as a number and so
        // counts as no limit.
        if (std::from_chars(p, line.c_str() + line.size(), value).ec != std::errc()) return UINT64_MAX;
        // MemAvailable is given in kB: 2048 with a unit of 1024 becomes 2097152 bytes.
        return value * unit;
    }
    return UINT64_MAX;
}

}  // namespace

std::string SizeText(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / 1e6);
    return text;
}

std::optional<Columns> ReadColumns(const std::vector<std::string_view>& header, const PointsReading& reading,
                                   std::string& reason) {
    Columns columns;
    columns.fields = header.size();
    // -1 marks a column not found yet; the tests for repeated and for missing names both rest on
    // it.
    columns.index.fill(-1);
    columns.vectors = reading.vectors;
    const auto twice = [&](std::string_view name) {
        reason = "column " + std::string(name) + " is named twice";
        return std::nullopt;
    };
    // Without buildings asked, their columns are others, ignored.
    const auto last = reading.buildings ? kColumnNames.end() : kColumnNames.begin() + BuildingTrue;
    for (std::size_t i = 0; i < header.size(); ++i) {
        // No continue follows a match, so a column can serve twice: grouping by floor_true still
        // reads it as a floor.
        if (!reading.groupColumn.empty() && header[i] == reading.groupColumn) {
            if (columns.group >= 0) return twice(header[i]);
            columns.group = int(i);
            columns.groupName = reading.groupColumn;
        }
        // Without buildings asked, the search stops before building_true. This needs the building
        // names to stand last in kColumnNames, and it lets a repeated building column pass.
        const auto named = std::find(kColumnNames.begin(), last, header[i]);
        if (named == last) continue;
        int& index = columns.index[std::size_t(named - kColumnNames.begin())];
        if (index >= 0) return twice(header[i]);
        index = int(i);
    }
    // Counts through the enum, so the four point columns must stay consecutive from XTrue to YEst.
    for (int c = XTrue; c <= YEst; ++c)
        if (columns.index[std::size_t(c)] < 0) {
            reason = std::string("no column ") + kColumnNames[std::size_t(c)] +
                     " in the header (it needs x_true, y_true, x_est, y_est)";
            return std::nullopt;
        }
    // One floor column is enough to set the flag, so that the next test catches the one that came
    // alone.
    columns.hasFloors = columns.index[FloorTrue] >= 0 || columns.index[FloorEst] >= 0;
    if (columns.hasFloors && (columns.index[FloorTrue] < 0 || columns.index[FloorEst] < 0)) {
        reason = "floor_true and floor_est come together, or neither";
        return std::nullopt;
    }
    columns.hasBuildings = reading.buildings;
    for (int c : {BuildingTrue, BuildingEst})
        if (reading.buildings && columns.index[std::size_t(c)] < 0) {
            reason = std::string("no column ") + kColumnNames[std::size_t(c)] +
                     " in the header (the buildings need building_true and building_est)";
            return std::nullopt;
        }
    if (!reading.groupColumn.empty() && columns.group < 0) {
        reason = "no column " + reading.groupColumn + " in the header to group the rows by";
        return std::nullopt;
    }
    return columns;
}

// Without a frame there is no grid, and Add then keeps no cells.
std::optional<Grid> GridOf(const PlanFrame* frame) {
    if (frame == nullptr) return std::nullopt;
    const DecimalText size = DecimalOf(frame->resolutionText, frame->resolution);
    return Grid{GridAxis(DecimalOf(frame->originXText, frame->originX), size),
                GridAxis(DecimalOf(frame->originYText, frame->originY), size)};
}

// The column's index is used unchecked: ReadColumns has made sure that it exists, and Add compares
// the field count before it calls this.
bool RowGatherer::Number(const std::string_view* fields, Column column, double& value, std::string& reason) const {
    const std::string_view text = fields[m_columns.index[std::size_t(column)]];
    if (ReadNumber(text, value)) return true;
    reason = Quoted(text) + " in column " + kColumnNames[std::size_t(column)] + " is not a number";
    return false;
}

bool RowGatherer::Integer(const std::string_view* fields, Column column, const char* what, int& value,
                          std::string& reason) const {
    const std::string_view text = fields[m_columns.index[std::size_t(column)]];
    if (ParseInteger(text, value)) return true;
    reason = Quoted(text) + " in column " + kColumnNames[std::size_t(column)] + " is not an integer " + what;
    return false;
}

// Leaves the value's index in m_lastGroup for Add to store: the values A, A, B, A give 0, 0, 1, 0.
bool RowGatherer::Group(std::string_view value, std::string& reason) {
    std::vector<std::string>& values = m_table.groupValues;
    // A run of equal values skips the hash lookup. The size test covers the first row, when there
    // is no value to compare with.
    if (m_lastGroup < values.size() && values[m_lastGroup] == value) return true;
    const auto found = m_groupOf.find(std::string(value));
    if (found != m_groupOf.end()) {
        m_lastGroup = found->second;
        return true;
    }
    // Tested only for a new value, so rows with known values are still taken once the table holds
    // kMostGroups of them.
    if (values.size() == kMostGroups) {
        reason = "more than " + std::to_string(kMostGroups) + " different values in column " + m_columns.groupName;
        return false;
    }
    // The size before the append is the index the value is about to get.
    m_lastGroup = std::uint32_t(values.size());
    m_groupOf.emplace(value, m_lastGroup);
    values.emplace_back(value);
    return true;
}

// Every check comes before the first push_back, so a refused row leaves the vectors equally long.
bool RowGatherer::Add(const std::string_view* fields, std::size_t count, std::int64_t line, std::string& reason) {
    if (count != m_columns.fields) {
        reason = std::to_string(count) + " fields where the header has " + std::to_string(m_columns.fields);
        return false;
    }
    double xTrue = 0, yTrue = 0, xEst = 0, yEst = 0;
    if (!Number(fields, XTrue, xTrue, reason) || !Number(fields, YTrue, yTrue, reason) ||
        !Number(fields, XEst, xEst, reason) || !Number(fields, YEst, yEst, reason))
        return false;
    FloorPair floors{};
    if (m_columns.hasFloors && (!Integer(fields, FloorTrue, "floor", floors.trueFloor, reason) ||
                                !Integer(fields, FloorEst, "floor", floors.estimatedFloor, reason)))
        return false;
    BuildingPair buildings{};
    if (m_columns.hasBuildings && (!Integer(fields, BuildingTrue, "building", buildings.trueBuilding, reason) ||
                                   !Integer(fields, BuildingEst, "building", buildings.estimatedBuilding, reason)))
        return false;
    // Last of the checks, because it may add to groupValues: a row refused for a bad floor leaves
    // no value behind.
    if (m_columns.group >= 0 && !Group(fields[m_columns.group], reason)) return false;
    const double dx = xEst - xTrue, dy = yEst - yTrue;
    // A true point (1, 2) and an estimate (4, 6) give dx 3, dy 4 and an error of 5.
    m_table.errors.push_back(std::hypot(dx, dy));
    m_table.vectorSums.Add(dx, dy);
    if (m_columns.vectors) {
        m_table.vectors.dx.push_back(dx);
        m_table.vectors.dy.push_back(dy);
    }
    if (m_columns.hasFloors) m_table.floors.push_back(floors);
    if (m_columns.hasBuildings) m_table.buildings.push_back(buildings);
    if (m_columns.group >= 0) m_table.groups.push_back(m_lastGroup);
    if (m_grid) {
        // Cells come from the field's text, not from the doubles above: 0.3 / 0.1 in doubles falls
        // just below 3 and would land in cell 2 instead of 3.
        const auto at = [&](Column c) { return fields[m_columns.index[std::size_t(c)]]; };
        m_table.cells.push_back({m_grid->x.CellOf(at(XTrue)), m_grid->y.CellOf(at(YTrue)), m_grid->x.CellOf(at(XEst)),
                                 m_grid->y.CellOf(at(YEst)), line});
    }
    return true;
}

// With A, B in the table and B, C in the part, the part's groups 0, 1, 0 are appended as 1, 2, 1.
// Parts must be appended in file order for the values to stay in order of first occurrence.
bool AppendGroups(PointsTable& table, const PointsTable& part) {
    // The keys are views into table.groupValues, so new values wait in added: growing that vector
    // during the lookups could move the strings the keys point to.
    std::unordered_map<std::string_view, std::uint32_t> index;
    for (std::size_t i = 0; i < table.groupValues.size(); ++i) index.emplace(table.groupValues[i], std::uint32_t(i));
    std::vector<std::uint32_t> renumbered(part.groupValues.size());
    std::vector<std::string> added;
    for (std::size_t i = 0; i < part.groupValues.size(); ++i) {
        const auto found = index.find(part.groupValues[i]);
        if (found != index.end()) {
            renumbered[i] = found->second;
            continue;
        }
        renumbered[i] = std::uint32_t(table.groupValues.size() + added.size());
        added.push_back(part.groupValues[i]);
    }
    // Tested before the table is touched, so on false it is as it was.
    if (table.groupValues.size() + added.size() > kMostGroups) return false;
    for (std::string& value : added) table.groupValues.push_back(std::move(value));
    for (std::uint32_t g : part.groups) table.groups.push_back(renumbered[g]);
    return true;
}

// Must follow what Add stores. Errors alone take 8 bytes a row; error vectors add 16 and a group
// index 4, together 28.
std::size_t BytesPerRow(const Columns& columns, bool cells) {
    return sizeof(double) + (columns.hasFloors ? sizeof(FloorPair) : 0) +
           (columns.hasBuildings ? sizeof(BuildingPair) : 0) + (columns.vectors ? 2 * sizeof(double) : 0) +
           (columns.group >= 0 ? sizeof(std::uint32_t) : 0) + (cells ? sizeof(PointCells) : 0);
}

// Takes the smallest of the figures that can be read; one that cannot is UINT64_MAX and changes
// nothing.
std::uint64_t AvailableMemory() {
    std::uint64_t available = NumberIn("/proc/meminfo", "MemAvailable:", 1024);
    available = std::min(available, LimitOf(RLIMIT_AS));
    available = std::min(available, LimitOf(RLIMIT_DATA));
    const std::uint64_t cgroupMax = NumberIn("/sys/fs/cgroup/memory.max", "", 1);
    const std::uint64_t cgroupNow = NumberIn("/sys/fs/cgroup/memory.current", "", 1);
    // Both figures are needed for a difference. Usage at or above the maximum gives 0, where an
    // unsigned subtraction would wrap to a huge number.
    if (cgroupMax != UINT64_MAX && cgroupNow != UINT64_MAX)
        available = std::min(available, cgroupMax > cgroupNow ? cgroupMax - cgroupNow : 0);
    return available;
}

// An empty result means that the rows fit.
std::string SizeRefusal(std::uint64_t bytes, std::size_t fields, std::size_t bytesPerRow, std::uint64_t limit) {
    // Reckons two bytes a field, a character and its separator: 4000 bytes with 4 fields make 500
    // rows. The max keeps a field count of 0 from dividing by zero.
    const std::uint64_t rows = bytes / std::max<std::uint64_t>(2 * fields, 1);
    // Multiplied in floating point, as the product could wrap in 64 bits and make a huge file seem
    // to fit.
    const long double needed = (long double)rows * (long double)bytesPerRow;
    if (needed <= (long double)limit) return {};
    return "too large for the memory: " + SizeText(bytes) + " can hold " + std::to_string(rows) + " rows of " +
           std::to_string(fields) + " fields, " + std::to_string(bytesPerRow) + " bytes each in memory (" +
           SizeText(std::uint64_t(needed)) + "), and " + SizeText(limit) + " is available";
}

}  // namespace points_detail
