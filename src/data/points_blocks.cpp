// The block reading of a points file: the file is cut into as many ranges as
// there are threads to read them, each range begins at a line start, and
// each thread reads its range in blocks with pread and splits its lines into
// fields itself. It takes the files whose every record lies on one line
// (quoted fields too, as long as they close on their line); at the first
// thing it does not take, it gives up and the line reading reads the file.
#include "data/points_rows.h"
#include "data/points_split.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <malloc.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace points_detail {

namespace {

constexpr std::size_t kLongestLine = 65534;              // the line reading refuses longer ones
constexpr std::size_t kBlock = std::size_t(1) << 18;     // bytes a thread reads at a time (its memory)
constexpr unsigned kMostThreads = 8;

// Reads [offset, offset + size) of the file, fewer bytes only at its end; -1
// on a read error.
ssize_t ReadAt(int fd, char* into, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(fd, into + done, size - done, off_t(offset + done));
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        done += std::size_t(got);
    }
    return ssize_t(done);
}

// One thread's range: the lines that start in [begin, end) of the file.
struct Range {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    PointsTable* rows = nullptr;  // where its rows go
    std::int64_t lines = 0;       // line ends passed
};

class BlockReading {
public:
    BlockReading(int fd, std::uint64_t size, const Columns& columns, const Grid* grid)
        : m_fd(fd), m_size(size), m_columns(columns), m_grid(grid) {}

    bool Failed() const { return m_failed.load(std::memory_order_relaxed); }

    // Reads the range; lines are counted from 1 at its start (see Lines).
    void Read(Range& range) {
        try {
            ReadRange(range);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(m_errorLock);
            if (!m_error) m_error = std::current_exception();
            Fail();
        }
    }
    std::exception_ptr Error() const { return m_error; }

private:
    void Fail() { m_failed.store(true, std::memory_order_relaxed); }

    // The rows and the line count are the thread's own while it reads (the
    // ranges lie side by side in memory: writing there would share cache lines).
    void ReadRange(Range& shared) {
        Range range = shared;
        PointsTable table;
        std::swap(table, *shared.rows);
        ReadInto(range, table);
        std::swap(table, *shared.rows);
        shared.lines = range.lines;
    }

    void ReadInto(Range& range, PointsTable& table) {
        std::vector<char> buffer(kBlock + kLongestLine + 2);
        LineSplitter splitter(m_columns.fields);
        RowGatherer rows(m_columns, m_grid, table);
        std::string reason;
        std::uint64_t at = range.begin;  // the file offset of buffer[0]: always a line start
        while (at < range.end && !Failed()) {
            const ssize_t got = ReadAt(m_fd, buffer.data(), buffer.size(), at);
            if (got <= 0) return Fail();
            const char* p = buffer.data();
            const char* end = p + got;
            const bool clean = !std::memchr(p, '"', std::size_t(got)) && !std::memchr(p, '\r', std::size_t(got));
            while (at + std::uint64_t(p - buffer.data()) < range.end) {
                const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
                const bool lastOfFile = !lf && at + std::uint64_t(got) == m_size;
                if (!lf && !lastOfFile) {
                    if (std::size_t(end - p) > kLongestLine) return Fail();
                    break;  // the line goes on in the next block
                }
                const char* lineEnd = lf ? lf : end;
                if (lf) ++range.lines;
                const char* contentEnd = lf && lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
                if (std::size_t(contentEnd - p) > kLongestLine) return Fail();
                if (!Line(p, contentEnd, clean, splitter, rows, range.lines + (lf ? 0 : 1), reason)) return Fail();
                p = lf ? lf + 1 : end;
                if (!lf) break;
            }
            at += std::uint64_t(p - buffer.data());
            if (p == buffer.data() && !(at >= m_size)) return Fail();
            if (at >= m_size) break;
        }
    }

    bool Line(const char* p, const char* end, bool clean, LineSplitter& splitter, RowGatherer& rows, std::int64_t line,
              std::string& reason) {
        const char* q = p;
        while (q < end && IsSpace(*q)) ++q;
        if (q == end) return true;  // a blank line
        std::size_t count = 0;
        if (!(clean ? splitter.SplitPlain(p, end, count) : splitter.Split(p, end, count))) return false;
        return rows.Add(splitter.Fields(), count, line, reason);
    }

    int m_fd;
    std::uint64_t m_size;
    const Columns& m_columns;
    const Grid* m_grid;
    std::atomic<bool> m_failed{false};
    std::mutex m_errorLock;
    std::exception_ptr m_error;
};

// The header: the first line that is not blank, after a UTF-8 mark. Sets
// `body` to the offset after it and `line` to its line number.
std::optional<Columns> ReadHeader(int fd, std::uint64_t size, const PointsReading& reading, std::uint64_t& body,
                                  std::int64_t& line) {
    if (size == 0) return std::nullopt;  // empty: the line reading says so
    std::vector<char> head(std::min<std::uint64_t>(size, kLongestLine + 8));
    if (ReadAt(fd, head.data(), head.size(), 0) != ssize_t(head.size())) return std::nullopt;
    const auto* b = reinterpret_cast<const unsigned char*>(head.data());
    std::size_t p = head.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF ? 3 : 0;
    // A zero byte or a UTF-16 mark in the first bytes: the line reading says what it is.
    if (std::memchr(head.data(), 0, std::min<std::size_t>(head.size(), 4)) ||
        (head.size() >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))))
        return std::nullopt;
    LineSplitter splitter(1024);
    for (line = 1;; ++line) {
        const char* start = head.data() + p;
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', head.size() - p));
        if (!lf) return std::nullopt;
        const char* end = lf > start && lf[-1] == '\r' ? lf - 1 : lf;
        p = std::size_t(lf - head.data()) + 1;
        if (std::all_of(start, end, IsSpace)) continue;
        std::size_t count = 0;
        if (!splitter.Split(start, end, count)) return std::nullopt;
        std::string reason;
        const std::vector<std::string_view> names(splitter.Fields(), splitter.Fields() + count);
        body = p;
        return ReadColumns(names, reading, reason);
    }
}

// The first line start at or after `offset` (> the body's start), or the
// file's end; nothing where no line ends within the longest line allowed.
std::optional<std::uint64_t> LineStartFrom(int fd, std::uint64_t offset, std::uint64_t size) {
    std::vector<char> block(kLongestLine + 2);
    const ssize_t got = ReadAt(fd, block.data(), block.size(), offset - 1);
    if (got < 0) return std::nullopt;
    if (const void* lf = std::memchr(block.data(), '\n', std::size_t(got)))
        return offset - 1 + std::uint64_t(static_cast<const char*>(lf) - block.data()) + 1;
    if (offset - 1 + std::uint64_t(got) >= size) return size;
    return std::nullopt;
}

// Adds `base` to the lines of the cells from `from` on.
void Relines(PointsTable& table, std::size_t from, std::int64_t base) {
    for (std::size_t i = from; i < table.cells.size(); ++i) table.cells[i].line += base;
}

template <class T>
void Append(std::vector<T>& to, std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
    std::vector<T>().swap(from);
}

void Reserve(PointsTable& table, std::uint64_t rows, const Columns& columns, bool cells) {
    table.errors.reserve(rows);
    if (columns.hasFloors) table.floors.reserve(rows);
    if (columns.hasBuildings) table.buildings.reserve(rows);
    if (columns.vectors) {
        table.vectors.dx.reserve(rows);
        table.vectors.dy.reserve(rows);
    }
    if (columns.group >= 0) table.groups.reserve(rows);
    if (cells) table.cells.reserve(rows);
}

}  // namespace

std::optional<PointsTable> ReadPointBlocks(int fd, std::uint64_t size, const PointsReading& reading,
                                           std::uint64_t limit, const BlockPlan& plan) {
    std::uint64_t body = 0;
    std::int64_t headerLine = 0;
    const std::optional<Columns> columns = ReadHeader(fd, size, reading, body, headerLine);
    if (!columns) return std::nullopt;
    const std::optional<Grid> grid = GridOf(reading.frame);
    const std::size_t bytesPerRow = BytesPerRow(*columns, grid.has_value());
    if (!SizeRefusal(size, columns->fields, bytesPerRow, limit).empty()) return std::nullopt;

    const std::uint64_t bodyBytes = size - body;
    const unsigned most = plan.threads != 0 ? plan.threads : std::min(kMostThreads, std::thread::hardware_concurrency());
    const unsigned threads =
        unsigned(std::clamp<std::uint64_t>(bodyBytes / std::max<std::uint64_t>(plan.rangeBytes, 1), 1, std::max(1u, most)));
    // Every row takes at least two bytes a field: room reserved for that many
    // costs address space only, and no copy as the rows grow.
    const auto mostRows = [&](std::uint64_t bytes) { return bytes / (2 * columns->fields) + 1; };
    PointsTable table;
    table.hasFloors = columns->hasFloors;
    std::vector<PointsTable> parts(threads - 1);
    std::vector<Range> ranges(threads);
    for (unsigned k = 0; k < threads; ++k) {
        Range& r = ranges[k];
        const std::optional<std::uint64_t> start =
            k == 0 ? body : LineStartFrom(fd, body + bodyBytes * k / threads, size);
        if (!start) return std::nullopt;
        r.begin = *start;
        if (k > 0) ranges[k - 1].end = std::max(ranges[k - 1].begin, r.begin);
        r.rows = k == 0 ? &table : &parts[k - 1];
    }
    ranges.back().end = size;
    Reserve(table, mostRows(bodyBytes), *columns, grid.has_value());
    for (unsigned k = 1; k < threads; ++k)
        Reserve(parts[k - 1], mostRows(ranges[k].end - ranges[k].begin), *columns, grid.has_value());

    BlockReading blocks(fd, size, *columns, grid ? &*grid : nullptr);
    std::vector<std::thread> workers;
    for (unsigned k = 1; k < threads; ++k) workers.emplace_back([&blocks, &ranges, k] { blocks.Read(ranges[k]); });
    blocks.Read(ranges[0]);
    for (std::thread& w : workers) w.join();
    if (blocks.Error()) std::rethrow_exception(blocks.Error());
    if (blocks.Failed()) return std::nullopt;

    // The parts in order, each freed as soon as it is copied.
    std::int64_t base = headerLine;
    Relines(table, 0, base);
    for (unsigned k = 1; k < threads; ++k) {
        base += ranges[k - 1].lines;
        PointsTable& part = parts[k - 1];
        const std::size_t from = table.cells.size();
        if (!AppendGroups(table, part)) return std::nullopt;  // too many: the line reading says where
        std::vector<std::uint32_t>().swap(part.groups);
        table.vectorSums.Add(part.vectorSums);
        Append(table.errors, part.errors);
        Append(table.floors, part.floors);
        Append(table.buildings, part.buildings);
        Append(table.vectors.dx, part.vectors.dx);
        Append(table.vectors.dy, part.vectors.dy);
        Append(table.cells, part.cells);
        Relines(table, from, base);
        malloc_trim(0);  // what the part held goes back to the system before the next is copied
    }
    return table;
}

}  // namespace points_detail
