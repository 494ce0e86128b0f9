// The block reading of points files held against the line reading (libcsv),
// which reads every file and gives every message: on generated files with
// every quoting and number form, both give the same rows bit for bit, the
// same cells and lines, or the same refusal.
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
};

const Shape kShapes[] = {
    {"Plain", false},
    {"PlainMarkCrLfBlankLines", false, true, true, false, false, false, 3},
    {"Quoted"},
    {"MarkAndCrLf", true, true, true},
    {"FloorsAndOther", true, false, false, true, true},
    {"QuotedHeaderBlankLines", true, false, false, false, true, true, 7},
    {"Everything", true, true, true, true, true, true, 5},
};

// What a generated file holds beyond good rows.
enum class Flaw { None, BadNumber, FieldCount, QuoteInField, TextAfterQuote, QuotedLineEnd, LoneCr, BadFloor, Unclosed };

struct Generated {
    std::string text;
    bool blocksTakeIt;  // every record on one line, no mistake
    bool mistaken;      // a mistake wherever the flaw fell (a line end in quotes, or a carriage return, may be fine)
};

Generated Generate(const Shape& shape, Flaw flaw, unsigned seed, int rows) {
    std::mt19937 random(seed);
    const auto pick = [&](auto& list) {
        std::string item = list[random() % (sizeof list / sizeof list[0])];
        if (!shape.quotes) item.erase(std::remove(item.begin(), item.end(), '"'), item.end());
        return item;
    };
    const std::string end = shape.crlf ? "\r\n" : "\n";
    std::vector<std::string> names = {"x_true", "y_true", "x_est", "y_est"};
    if (shape.floors) names.insert(names.begin() + 1, {"floor_est", "floor_true"});
    if (shape.other) names.insert(names.begin() + 2, "note");
    std::string text = shape.mark ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? "," : "") + (shape.quotedHeader ? "\"" + names[i] + "\"" : names[i]);
    text += end;
    const int flawed = flaw == Flaw::None ? -1 : int(random() % unsigned(rows));
    for (int r = 0; r < rows; ++r) {
        if (shape.blankEvery && r % shape.blankEvery == 0) text += (r % 2 ? " \t" : "") + end;
        std::vector<std::string> fields;
        for (const std::string& name : names)
            fields.push_back(name == "note" ? pick(kOthers) : name.rfind("floor", 0) == 0 ? pick(kFloors) : pick(kNumbers));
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
            case Flaw::None: break;
            }
        }
        for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
        if (!(r == rows - 1 && seed % 3 == 0)) text += end;  // some files end without a line end
    }
    return {text, flaw == Flaw::None, flaw != Flaw::None && flaw != Flaw::QuotedLineEnd && flaw != Flaw::LoneCr};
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

std::vector<std::uint64_t> Bits(const std::vector<double>& values) {
    std::vector<std::uint64_t> bits(values.size());
    if (!values.empty()) std::memcpy(bits.data(), values.data(), values.size() * sizeof(double));
    return bits;
}

void ExpectSame(const PointsTable& a, const PointsTable& b) {
    EXPECT_EQ(Bits(a.errors), Bits(b.errors));
    EXPECT_EQ(a.hasFloors, b.hasFloors);
    ASSERT_EQ(a.floors.size(), b.floors.size());
    for (std::size_t i = 0; i < a.floors.size(); ++i) {
        EXPECT_EQ(a.floors[i].trueFloor, b.floors[i].trueFloor) << i;
        EXPECT_EQ(a.floors[i].estimatedFloor, b.floors[i].estimatedFloor) << i;
    }
    ASSERT_EQ(a.cells.size(), b.cells.size());
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const PointCells &x = a.cells[i], &y = b.cells[i];
        EXPECT_EQ(std::vector<std::int64_t>({x.xTrue, x.yTrue, x.xEst, x.yEst, x.line}),
                  std::vector<std::int64_t>({y.xTrue, y.yTrue, y.xEst, y.yEst, y.line}))
            << "row " << i;
    }
}

TEST(PointBlocks, ReadEveryGeneratedFileAsTheLineReadingDoes) {
    TempDir dir;
    const PlanFrame frame = Frame();
    const Flaw flaws[] = {Flaw::None,         Flaw::BadNumber, Flaw::FieldCount, Flaw::QuoteInField, Flaw::TextAfterQuote,
                          Flaw::QuotedLineEnd, Flaw::LoneCr,    Flaw::BadFloor,   Flaw::Unclosed};
    unsigned seed = 1;
    for (const Shape& shape : kShapes) {
        for (Flaw flaw : flaws) {
            for (int rows : {1, 40, 300}) {
                const Generated file = Generate(shape, flaw, seed++, rows);
                WriteFile("p.csv", file.text);
                SCOPED_TRACE(std::string(shape.name) + " flaw " + std::to_string(int(flaw)) + " rows " +
                             std::to_string(rows) + " seed " + std::to_string(seed - 1));
                PointsReading lines;
                lines.frame = &frame;
                lines.lineByLine = true;
                const Outcome reference = Attempt(ReadPointsCsv("p.csv", lines));
                // Ranges of a few bytes, in seven threads: range ends fall everywhere.
                const int fd = open("p.csv", O_RDONLY);
                PointsReading blocks;
                blocks.frame = &frame;
                const std::optional<PointsTable> fast =
                    points_detail::ReadPointBlocks(fd, file.text.size(), blocks, std::uint64_t(1) << 40, {7, 48});
                close(fd);
                EXPECT_EQ(fast.has_value(), file.blocksTakeIt);
                if (file.blocksTakeIt || file.mistaken) {
                    EXPECT_EQ(reference.table.has_value(), file.blocksTakeIt) << reference.refusal;
                }
                if (fast && reference.table) ExpectSame(*fast, *reference.table);
                // The public reading gives the reference's rows or its message.
                const Outcome chosen = Attempt(ReadPointsCsv("p.csv", blocks));
                EXPECT_EQ(chosen.refusal, reference.refusal);
                if (chosen.table && reference.table) ExpectSame(*chosen.table, *reference.table);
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

}  // namespace
