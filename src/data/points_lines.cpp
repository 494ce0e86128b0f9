#include "data/points_rows.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <unistd.h>

#include <csv.h>

#include "data/input_result.h"
#include "data/line_reader.h"

namespace points_detail {

namespace {

constexpr int kLineBuffer = 65536;                       // longer lines are refused
constexpr std::size_t kRecordLimit = std::size_t(1) << 20;  // a quoted field that runs on

struct Record {
    std::int64_t line;
    std::vector<std::string> fields;
};

// libcsv hands fields and record ends to C callbacks; they only gather,
// and the records are taken after each call, outside the C code.
struct Gatherer {
    std::vector<std::string> fields;
    std::deque<Record> records;
    std::int64_t recordLine = 0;  // where the open record started; 0 when none is open
    std::int64_t currentLine = 0;

    static void OnField(void* text, std::size_t size, void* self) {
        static_cast<Gatherer*>(self)->fields.emplace_back(static_cast<const char*>(text), size);
    }
    static void OnRecordEnd(int, void* self) {
        auto& g = *static_cast<Gatherer*>(self);
        g.records.push_back({g.recordLine != 0 ? g.recordLine : g.currentLine, std::move(g.fields)});
        g.fields.clear();
        g.recordLine = 0;
    }
};

bool IsBlank(const char* begin, const char* end) {
    return std::all_of(begin, end, [](char c) { return c == ' ' || c == '\t'; });
}

// The reference reading: line by line through libcsv.
class PointsReader {
public:
    PointsReader(const std::string& path, const PointsReading& reading, std::uint64_t limit, std::uint64_t size)
        : m_path(path), m_reading(reading), m_grid(GridOf(reading.frame)), m_limit(limit), m_size(size),
          m_parserMade(csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI) == 0) {}
    ~PointsReader() {
        if (m_parserMade) csv_free(&m_parser);
    }
    PointsReader(const PointsReader&) = delete;
    PointsReader& operator=(const PointsReader&) = delete;

    InputResult<PointsTable> Read(int fd) {
        if (!ReadAll(fd)) return std::move(m_problem);
        return std::move(m_table);
    }

private:
    bool ReadAll(int fd) {
        if (!m_parserMade) return Fail(0, "out of memory");
        // Lines end as CSV readers end them: a lone carriage return too.
        LineReader reader(fd, kLineBuffer, LineReader::kBlockSize, true);
        const char* begin = nullptr;
        const char* end = nullptr;
        for (m_gatherer.currentLine = 1; reader.Next(begin, end); m_gatherer.currentLine += reader.EndedLine()) {
            if (reader.Encoding() == TextEncoding::Utf16) return Fail(0, "UTF-16 text; only ASCII or UTF-8 is read");
            if (!reader.EndedLine() && end - begin == kLineBuffer - 1)
                return Fail(m_gatherer.currentLine, "longer than " + std::to_string(kLineBuffer - 1) + " bytes");
            if (!Feed(begin, end)) return false;
        }
        if (reader.Error() != 0) {
            m_problem = InputProblem{"cannot read " + std::string(kWhat), m_path, 0, std::strerror(reader.Error())};
            return false;
        }
        if (csv_fini(&m_parser, Gatherer::OnField, Gatherer::OnRecordEnd, &m_gatherer) != 0)
            return Fail(m_gatherer.recordLine, "a quoted field is not closed");
        if (!TakeRecords()) return false;
        if (!m_headerRead) return Fail(0, "empty; it needs a header line naming x_true, y_true, x_est, y_est");
        return true;
    }

    // Records the problem; false, for the caller to stop.
    bool Fail(std::int64_t line, const std::string& reason) {
        m_problem = InputProblem{kWhat, m_path, line, reason};
        return false;
    }

    // One line to the parser. A record starts on the first line that is not
    // blank; a quoted field may carry it over many lines, but not for ever.
    bool Feed(const char* begin, const char* end) {
        if (m_gatherer.recordLine == 0 && !IsBlank(begin, end)) m_gatherer.recordLine = m_gatherer.currentLine;
        if (m_gatherer.recordLine != 0) m_recordBytes += std::size_t(end - begin) + 1;
        if (m_recordBytes > kRecordLimit)
            return Fail(m_gatherer.recordLine, "a quoted field runs on for more than 1 MiB; is a closing quote missing?");
        if (!Parse(begin, end)) return false;
        if (m_gatherer.recordLine == 0) m_recordBytes = 0;
        return true;
    }

    bool Parse(const char* begin, const char* end) {
        std::string line(begin, end);
        line += '\n';  // the reader keeps the line end back
        const std::size_t parsed =
            csv_parse(&m_parser, line.data(), line.size(), Gatherer::OnField, Gatherer::OnRecordEnd, &m_gatherer);
        if (parsed != line.size())
            return Fail(m_gatherer.currentLine,
                        csv_error(&m_parser) == CSV_EPARSE
                            ? "a quote where RFC 4180 allows none (quote a whole field, double quotes inside)"
                            : "out of memory");
        return TakeRecords();
    }

    bool TakeRecords() {
        for (; !m_gatherer.records.empty(); m_gatherer.records.pop_front()) {
            const Record& record = m_gatherer.records.front();
            if (!(m_headerRead ? ReadRow(record) : ReadHeader(record))) return false;
        }
        return true;
    }

    static std::vector<std::string_view> Views(const Record& record) {
        return {record.fields.begin(), record.fields.end()};
    }

    bool ReadHeader(const Record& header) {
        m_headerRead = true;
        std::string reason;
        const std::optional<Columns> columns = ReadColumns(Views(header), m_reading, reason);
        if (!columns) return Fail(header.line, reason);
        m_columns = *columns;
        m_table.hasFloors = m_columns.hasFloors;
        m_bytesPerRow = BytesPerRow(m_columns, m_grid.has_value());
        if (m_size > 0) {
            const std::string refusal = SizeRefusal(m_size, m_columns.fields, m_bytesPerRow, m_limit);
            if (!refusal.empty()) return Fail(0, refusal);
        }
        m_rows.emplace(m_columns, m_grid ? &*m_grid : nullptr, m_table);
        return true;
    }

    bool ReadRow(const Record& record) {
        // Input that is no regular file shows its length only as it goes.
        if (m_size == 0 && (m_table.errors.size() + 1) * m_bytesPerRow > m_limit)
            return Fail(record.line, "more rows than the memory holds (" + SizeText(m_limit) + " is available)");
        const std::vector<std::string_view> fields = Views(record);
        std::string reason;
        return m_rows->Add(fields.data(), fields.size(), record.line, reason) || Fail(record.line, reason);
    }

    const std::string& m_path;
    const PointsReading& m_reading;
    std::optional<Grid> m_grid;
    std::uint64_t m_limit;
    std::uint64_t m_size;  // of a regular file; 0 for anything else
    csv_parser m_parser{};
    bool m_parserMade;
    Gatherer m_gatherer;
    std::size_t m_recordBytes = 0;  // of the open record
    bool m_headerRead = false;
    Columns m_columns;
    std::size_t m_bytesPerRow = 0;
    std::optional<RowGatherer> m_rows;
    PointsTable m_table;
    InputProblem m_problem;
};

}  // namespace

InputResult<PointsTable> ReadPointLines(int fd, const std::string& path, const PointsReading& reading, std::uint64_t limit,
                           std::uint64_t size) {
    return PointsReader(path, reading, limit, size).Read(fd);
}

}  // namespace points_detail
