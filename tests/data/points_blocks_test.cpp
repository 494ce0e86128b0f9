// The block reading of points files held against the line reading (libcsv),
// which reads every file and gives every message: on generated files with
// every quoting and number form, with and without floors, buildings and a
// column to group by, both give the same rows bit for bit (errors, error
// vectors and their sums, floors, buildings, groups, cells and lines), or the
// same refusal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/points_rows.h"
#include "support/points_tables.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kNumbers[] = {
    "12", "-0.5", "+7", ".25", "1.", "-0", "0", "1e-3", "1E+2", "-2.5e1", "0.15", "26.1234", "-3.0001",
    "0.1234567890123456789", "123456789012345678", "1e-320", "2.2250738585072014e-308", "9007199254740993",
    "00012.5000", "1e22", "1e23", "\"1.5\"", " 4.25 ", "\t-1\t", "\"-0.35\"",
};
constexpr const char* kOthers[] = {"", "note", "a b", "\"a,b\"", "\"say \"\"hi\"\"\"", "\"\"", " x ", "\"\xC3\xA9\""};
constexpr const char* kFloors[] = {"0", "2", "-1", "+3", "\"1\""};

struct Shape {
    const char* name;
    bool quotes = true;  // quoted fields among the rows (without, the blocks split at commas alone)
    bool mark = false, crlf = false, floors = false, other = false, quotedHeader = false;
    int blankEvery = 0;
    // The building columns and a column "note" to group by, each read as asked.
    bool buildings = false, grouped = false;
};

const Shape kShapes[] = {
    {"Plain", false},
    {"PlainMarkCrLfBlankLines", false, true, true, false, false, false, 3},
    {"Quoted"},
    {"MarkAndCrLf", true, true, true},
    {"FloorsAndOther", true, false, false, true, true},
    {"QuotedHeaderBlankLines", true, false, false, false, true, true, 7},
    {"Everything", true, true, true, true, true, true, 5, true, true},
    {"PlainBuildingsGrouped", false, false, false, false, true, false, 0, true, true},
    {"QuotedGroupsCrLf", true, false, true, false, true, true, 0, false, true},
};

// What a generated file holds beyond good rows.
enum class Flaw {
    None, BadNumber, FieldCount, QuoteInField, TextAfterQuote, QuotedLineEnd, LoneCr, BadFloor, Unclosed, BadBuilding
};

struct Generated {
    std::string text;
    bool blocksTakeIt;  // every record on one line, no mistake
    bool mistaken;      // a mistake wherever the flaw fell (a line end in quotes, or a carriage return, may be fine)
};

Generated Generate(const Shape& shape, Flaw flaw, unsigned seed, int rows) {
    std::mt19937 random(seed);
    const auto pick = [&](auto& list) {
        std::string item = list[random() % (sizeof list / sizeof list[0])];
        if (!shape.quotes)  // unquoted, a field holds no quote and no comma
            item.erase(std::remove_if(item.begin(), item.end(), [](char c) { return c == '"' || c == ','; }), item.end());
        return item;
    };
    const std::string end = shape.crlf ? "\r\n" : "\n";
    std::vector<std::string> names = {"x_true", "y_true", "x_est", "y_est"};
    if (shape.floors) names.insert(names.begin() + 1, {"floor_est", "floor_true"});
    if (shape.other) names.insert(names.begin() + 2, "note");
    if (shape.buildings) names.insert(names.end() - 1, {"building_est", "building_true"});
    std::string text = shape.mark ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? "," : "") + (shape.quotedHeader ? "\"" + names[i] + "\"" : names[i]);
    text += end;
    const int flawed = flaw == Flaw::None ? -1 : int(random() % unsigned(rows));
    for (int r = 0; r < rows; ++r) {
        if (shape.blankEvery && r % shape.blankEvery == 0) text += (r % 2 ? " \t" : "") + end;
        std::vector<std::string> fields;
        for (const std::string& name : names)
            fields.push_back(name == "note" ? pick(kOthers)
                             : name.rfind("floor", 0) == 0 || name.rfind("building", 0) == 0 ? pick(kFloors)
                                                                                             : pick(kNumbers));
        if (r == flawed) {
            std::string& f = fields[random() % fields.size()];
            switch (flaw) {
            case Flaw::BadNumber: fields[0] = "1.2.3"; break;
            case Flaw::FieldCount: fields.push_back("9"); break;
            case Flaw::QuoteInField: f = "1\"2"; break;
            case Flaw::TextAfterQuote: f = "\"1\"x"; break;
            case Flaw::QuotedLineEnd: f = "\"two" + end + "lines\""; break;
            case Flaw::LoneCr: f.insert(0, "\r"); break;
            case Flaw::BadFloor: fields[shape.floors ? 1 : 0] = shape.floors ? "1.5" : "nan"; break;
            case Flaw::Unclosed: f = "\"open"; break;
            case Flaw::BadBuilding: fields[shape.buildings ? names.size() - 2 : 0] = shape.buildings ? "2.5" : "x"; break;
            case Flaw::None: break;
            }
        }
        for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
        if (!(r == rows - 1 && seed % 3 == 0)) text += end;  // some files end without a line end
    }
    const bool mistaken = flaw != Flaw::None && flaw != Flaw::QuotedLineEnd && flaw != Flaw::LoneCr;
    return {text, flaw == Flaw::None, mistaken};
}

PlanFrame Frame() {
    PlanFrame frame;
    frame.resolution = 0.05;
    frame.resolutionText = "0.05";
    frame.originX = -12.5;
    frame.originXText = "-12.5";
    frame.originY = 3;
    frame.originYText = "3";
    return frame;
}

// The table, or the refusal's message.
struct Outcome {
    std::optional<PointsTable> table;
    std::string refusal;
};

Outcome Attempt(InputResult<PointsTable> read) {
    if (!read) return {std::nullopt, read.Problem().Message()};
    return {std::move(read).Value(), ""};
}

// The reading a shape asks for: the error vectors kept, its buildings and groups.
PointsReading ReadingOf(const Shape& shape, const PlanFrame& frame, bool lineByLine) {
    PointsReading reading;
    reading.frame = &frame;
    reading.lineByLine = lineByLine;
    reading.vectors = shape.buildings || shape.grouped;
    reading.buildings = shape.buildings;
    if (shape.grouped) reading.groupColumn = "note";
    return reading;
}

TEST(PointBlocks, ReadEveryGeneratedFileAsTheLineReadingDoes) {
    TempDir dir;
    const PlanFrame frame = Frame();
    const Flaw flaws[] = {Flaw::None,          Flaw::BadNumber, Flaw::FieldCount, Flaw::QuoteInField,
                          Flaw::TextAfterQuote, Flaw::QuotedLineEnd, Flaw::LoneCr, Flaw::BadFloor,
                          Flaw::Unclosed,       Flaw::BadBuilding};
    unsigned seed = 1;
    for (const Shape& shape : kShapes) {
        for (Flaw flaw : flaws) {
            for (int rows : {1, 40, 300}) {
                const Generated file = Generate(shape, flaw, seed++, rows);
                WriteFile("p.csv", file.text);
                SCOPED_TRACE(std::string(shape.name) + " flaw " + std::to_string(int(flaw)) + " rows " +
                             std::to_string(rows) + " seed " + std::to_string(seed - 1));
                const Outcome reference = Attempt(ReadPointsCsv("p.csv", ReadingOf(shape, frame, true)));
                // Ranges of a few bytes, in seven threads: range ends fall everywhere.
                const int fd = open("p.csv", O_RDONLY);
                const PointsReading blocks = ReadingOf(shape, frame, false);
                const std::optional<PointsTable> fast =
                    points_detail::ReadPointBlocks(fd, file.text.size(), blocks, std::uint64_t(1) << 40, {7, 48});
                close(fd);
                EXPECT_EQ(fast.has_value(), file.blocksTakeIt);
                if (file.blocksTakeIt || file.mistaken) {
                    EXPECT_EQ(reference.table.has_value(), file.blocksTakeIt) << reference.refusal;
                }
                if (fast && reference.table) {
                    EXPECT_EQ(TableDifference(*fast, *reference.table), "");
                }
                // The public reading gives the reference's rows or its message.
                const Outcome chosen = Attempt(ReadPointsCsv("p.csv", blocks));
                EXPECT_EQ(chosen.refusal, reference.refusal);
                if (chosen.table && reference.table) {
                    EXPECT_EQ(TableDifference(*chosen.table, *reference.table), "");
                }
            }
        }
    }
}

TEST(PointBlocks, RefuseAFileTheMemoryCannotHoldBeforeReadingItsRows) {
    TempDir dir;
    WriteFile("big.csv", "x_true,y_true,x_est,y_est\n1,2,3,4\n");
    // Grown to 8 GB without writing them: its rows could need 8 GB at 8 bytes a row.
    ASSERT_EQ(truncate("big.csv", off_t(8) << 30), 0);
    for (bool lineByLine : {false, true}) {
        PointsReading reading;
        reading.memoryLimit = std::uint64_t(1) << 30;
        reading.lineByLine = lineByLine;
        const Outcome outcome = Attempt(ReadPointsCsv("big.csv", reading));
        EXPECT_EQ(outcome.refusal.rfind("points file 'big.csv': too large for the memory: ", 0), 0u) << outcome.refusal;
        EXPECT_NE(outcome.refusal.find("1073.7 MB is available"), std::string::npos) << outcome.refusal;
    }
    // The same file within the limit is read (its zero bytes then make a line too long).
    PointsReading enough;
    enough.memoryLimit = std::uint64_t(1) << 40;
    EXPECT_NE(Attempt(ReadPointsCsv("big.csv", enough)).refusal.find("longer than 65535 bytes"),
              std::string::npos);
}

TEST(PointBlocks, RefuseAPipeOnceItsRowsOutgrowTheMemory) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const std::string text = "x_true,y_true,x_est,y_est\n" + std::string(30, '\n') + "1,2,3,4\n1,2,3,4\n1,2,3,4\n";
    ASSERT_EQ(write(pipeEnds[1], text.data(), text.size()), ssize_t(text.size()));
    close(pipeEnds[1]);
    PointsReading reading;
    reading.memoryLimit = 2 * sizeof(double);  // two rows
    const std::string path = "/dev/fd/" + std::to_string(pipeEnds[0]);
    EXPECT_EQ(Attempt(ReadPointsCsv(path, reading)).refusal,
              "points file '" + path + "' line 34: more rows than the memory holds (0.0 MB is available)");
    close(pipeEnds[0]);
}

// The limit of values to group by holds for the whole file, however the
// block reading shares it out (each range below the limit, all of them above):
// the line reading names the line of the value past it.
TEST(PointBlocks, RefuseMoreValuesToGroupByThanTheLimitWhereverTheyFall) {
    TempDir dir;
    std::string text = "x_true,y_true,x_est,y_est,track\n";
    for (std::size_t i = 0; i < kMostGroups; ++i) text += "1,2,3,4,t" + std::to_string(i) + "\n";
    text += "1,2,3,4,t0\n";
    WriteFile("full.csv", text);
    text += "1,2,3,4,one more\n";
    WriteFile("over.csv", text);
    PointsReading reading;
    reading.groupColumn = "track";
    const auto blocks = [&](const char* path) {
        const int fd = open(path, O_RDONLY);
        struct stat info {};
        fstat(fd, &info);
        auto table = points_detail::ReadPointBlocks(fd, std::uint64_t(info.st_size), reading, std::uint64_t(1) << 40,
                                                    {4, 4096});
        close(fd);
        return table;
    };
    const std::optional<PointsTable> full = blocks("full.csv");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->groupValues.size(), kMostGroups);
    EXPECT_EQ(full->groupValues[1], "t1");
    EXPECT_EQ(full->groups.back(), 0u);  // t0 again
    EXPECT_FALSE(blocks("over.csv").has_value());
    for (bool lineByLine : {false, true}) {
        reading.lineByLine = lineByLine;
        EXPECT_EQ(Attempt(ReadPointsCsv("over.csv", reading)).refusal,
                  "points file 'over.csv' line " + std::to_string(kMostGroups + 3) +
                      ": more than 65536 different values in column track");
    }
}

}  // namespace
