#include "data/points_csv.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <unistd.h>

#include <csv.h>

#include "data/file_reading.h"
#include "data/input_error.h"
#include "data/number_text.h"

namespace {

constexpr const char* kWhat = "points file";
constexpr int kLineBuffer = 65536;                       // longer lines are refused
constexpr std::size_t kRecordLimit = std::size_t(1) << 20;  // a quoted field that runs on
constexpr int kEndColumn = -1;  // a first column of -1 ends the results table

enum Column { XTrue, YTrue, XEst, YEst, FloorTrue, FloorEst, kColumns };
constexpr std::array<const char*, kColumns> kColumnNames = {"x_true", "y_true", "x_est", "y_est", "floor_true",
                                                            "floor_est"};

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

class PointsReader {
public:
    explicit PointsReader(const std::string& path) : m_path(path) {
        if (csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI) != 0) Fail(0, "out of memory");
    }
    ~PointsReader() { csv_free(&m_parser); }
    PointsReader(const PointsReader&) = delete;
    PointsReader& operator=(const PointsReader&) = delete;

    PointsTable Read(int fd) {
        LineReader reader(fd, kLineBuffer);
        const char* begin = nullptr;
        const char* end = nullptr;
        for (m_gatherer.currentLine = 1; reader.Next(begin, end); m_gatherer.currentLine += reader.EndedLine()) {
            if (reader.Encoding() == TextEncoding::Utf16) Fail(0, "UTF-16 text; only ASCII or UTF-8 is read");
            if (!reader.EndedLine() && end - begin == kLineBuffer - 1)
                Fail(m_gatherer.currentLine, "longer than " + std::to_string(kLineBuffer - 1) + " bytes");
            Feed(begin, end);
        }
        if (reader.Error() != 0) throw InputError("cannot read " + std::string(kWhat), m_path, 0, std::strerror(reader.Error()));
        if (csv_fini(&m_parser, Gatherer::OnField, Gatherer::OnRecordEnd, &m_gatherer) != 0)
            Fail(m_gatherer.recordLine, "a quoted field is not closed");
        TakeRecords();
        if (!m_headerRead) Fail(0, "empty; it needs a header line naming x_true, y_true, x_est, y_est");
        return std::move(m_table);
    }

private:
    [[noreturn]] void Fail(std::int64_t line, const std::string& reason) const {
        throw InputError(kWhat, m_path, line, reason);
    }

    // One line to the parser. A record starts on the first line that is not
    // blank; a quoted field may carry it over many lines, but not for ever.
    void Feed(const char* begin, const char* end) {
        if (m_gatherer.recordLine == 0 && !IsBlank(begin, end)) m_gatherer.recordLine = m_gatherer.currentLine;
        if (m_gatherer.recordLine != 0) m_recordBytes += std::size_t(end - begin) + 1;
        if (m_recordBytes > kRecordLimit)
            Fail(m_gatherer.recordLine, "a quoted field runs on for more than 1 MiB; is a closing quote missing?");
        Parse(begin, end);
        if (m_gatherer.recordLine == 0) m_recordBytes = 0;
    }

    void Parse(const char* begin, const char* end) {
        std::string line(begin, end);
        line += '\n';  // the reader keeps the line end back
        const std::size_t parsed =
            csv_parse(&m_parser, line.data(), line.size(), Gatherer::OnField, Gatherer::OnRecordEnd, &m_gatherer);
        if (parsed != line.size())
            Fail(m_gatherer.currentLine, csv_error(&m_parser) == CSV_EPARSE
                                             ? "a quote where RFC 4180 allows none (quote a whole field, double quotes inside)"
                                             : "out of memory");
        TakeRecords();
    }

    void TakeRecords() {
        for (; !m_gatherer.records.empty(); m_gatherer.records.pop_front()) {
            const Record& record = m_gatherer.records.front();
            if (!m_headerRead) {
                ReadHeader(record);
            } else {
                ReadRow(record);
            }
        }
    }

    void ReadHeader(const Record& header) {
        m_headerRead = true;
        m_headerFields = header.fields.size();
        m_index.fill(-1);
        for (std::size_t i = 0; i < header.fields.size(); ++i) {
            const auto named = std::find(kColumnNames.begin(), kColumnNames.end(), header.fields[i]);
            if (named == kColumnNames.end()) continue;
            int& index = m_index[std::size_t(named - kColumnNames.begin())];
            if (index >= 0) Fail(header.line, "column " + header.fields[i] + " is named twice");
            index = int(i);
        }
        for (int c = XTrue; c <= YEst; ++c)
            if (m_index[std::size_t(c)] < 0)
                Fail(header.line, std::string("no column ") + kColumnNames[std::size_t(c)] +
                                      " in the header (it needs x_true, y_true, x_est, y_est)");
        m_table.hasFloors = m_index[FloorTrue] >= 0 || m_index[FloorEst] >= 0;
        if (m_table.hasFloors && (m_index[FloorTrue] < 0 || m_index[FloorEst] < 0))
            Fail(header.line, "floor_true and floor_est come together, or neither");
    }

    const std::string& Field(const Record& record, Column column) const {
        return record.fields[std::size_t(m_index[std::size_t(column)])];
    }

    // The column's field read by `parse`, or the line's error naming it as
    // not being `what`.
    template <class T>
    T Parsed(const Record& record, Column column, bool (*parse)(std::string_view, T&), const char* what) const {
        T value{};
        const std::string& text = Field(record, column);
        if (!parse(text, value))
            Fail(record.line, "'" + text.substr(0, 40) + "' in column " + kColumnNames[std::size_t(column)] +
                                  " is not " + what);
        return value;
    }
    double Number(const Record& record, Column column) const {
        return Parsed<double>(record, column, ParseNumber, "a number");
    }
    int Floor(const Record& record, Column column) const {
        return Parsed<int>(record, column, ParseInteger, "an integer floor");
    }

    void ReadRow(const Record& record) {
        if (record.fields.size() != m_headerFields)
            Fail(record.line, std::to_string(record.fields.size()) + " fields where the header has " +
                                  std::to_string(m_headerFields));
        if (m_table.rows.size() >= kMaxPointRows) Fail(record.line, "more than " + std::to_string(kMaxPointRows) + " rows");
        m_table.rows.push_back(
            {Number(record, XTrue), Number(record, YTrue), Number(record, XEst), Number(record, YEst), record.line});
        if (m_table.hasFloors) m_table.floors.push_back({Floor(record, FloorTrue), Floor(record, FloorEst)});
    }

    const std::string& m_path;
    csv_parser m_parser{};
    Gatherer m_gatherer;
    std::size_t m_recordBytes = 0;  // of the open record
    bool m_headerRead = false;
    std::size_t m_headerFields = 0;
    std::array<int, kColumns> m_index{};
    PointsTable m_table;
};

}  // namespace

PointsTable ReadPointsCsv(const std::string& path) {
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), OpenPolicy::AnyReadable, outcome);
    if (fd < 0)
        throw InputError("cannot read " + std::string(kWhat), path, 0,
                         std::strerror(outcome.error != 0 ? outcome.error : EIO));
    try {
        PointsTable table = PointsReader(path).Read(fd);
        close(fd);
        return table;
    } catch (...) {
        close(fd);
        throw;
    }
}

std::vector<double> PointErrors(const PointsTable& points) {
    std::vector<double> errors;
    errors.reserve(points.rows.size());
    for (const PointRow& r : points.rows) errors.push_back(std::hypot(r.xEst - r.xTrue, r.yEst - r.yTrue));
    return errors;
}

namespace {

PlanPixel Pixel(const PointRow& row, bool estimate, const PlanFrame& frame, int planHeight, const std::string& path) {
    const char* name = estimate ? "estimated" : "true";
    const auto pixel = ToPlanPixel(frame, planHeight, estimate ? row.xEst : row.xTrue, estimate ? row.yEst : row.yTrue);
    if (!pixel) throw InputError(kWhat, path, row.line, std::string("the ") + name + " point lies outside 32-bit pixels");
    if (pixel->column == kEndColumn)
        throw InputError(kWhat, path, row.line,
                         std::string("the ") + name + " point lies in pixel column -1, which would end the " +
                             (estimate ? "second path" : "table"));
    return *pixel;
}

std::string Line(std::initializer_list<int> values) {
    std::string line;
    for (int v : values) line += (line.empty() ? "" : " ") + std::to_string(v);
    return line + "\n";
}

}  // namespace

PlanRows ToPlanRows(const PointsTable& points, const PlanFrame& frame, int planHeight, const std::string& path) {
    PlanRows plan;
    plan.rows.reserve(points.rows.size());
    for (const PointRow& row : points.rows) {
        const PlanPixel first = Pixel(row, false, frame, planHeight, path);
        const PlanPixel second = Pixel(row, true, frame, planHeight, path);
        plan.rows.push_back({first.column, first.row, second.column, second.row});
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
