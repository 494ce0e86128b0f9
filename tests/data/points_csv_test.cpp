/*
 * Checks how points files in CSV become tables of errors, cells and floors, how such tables become
 * pixel rows of a plan, and how those rows are written and read back. Most tests pass a short text
 * through ReadText, which puts it in a temporary file and reads it with or without a plan frame.
 * Two tables of cases cover the accepted forms and the refused ones, the latter with the line and
 * reason reported. The later tests take the cells on through ToPlanRows, so a table for them has
 * to be read with a frame or filled by hand.
 */
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/input_results.h"
#include "data/file_reading.h"
#include "data/points_csv.h"
#include "support/temp_dir.h"

namespace {

// The directory object has to live until the read is done, as the file is named by a relative path
// inside it. A null frame is allowed and gives a table without cells.
InputResult<PointsTable> ReadText(const std::string& content, const PlanFrame* frame = nullptr) {
    TempDir dir;
    WriteFile("points.csv", content);
    PointsReading reading;
    reading.frame = frame;
    return ReadPointsCsv("points.csv", reading);
}

// Quarter metres: every coordinate below falls in cell floor(4 x) exactly.
PlanFrame QuarterMetres() {
    PlanFrame frame;
    // A power of two, so dividing by it loses no bits: -0.5 gives cell -2 and 0.25 gives cell 1.
    frame.resolution = 0.25;
    return frame;
}

// Coordinates as written in the file, in metres, and the line where the record starts, counted
// from 1 with the header and blank lines included.
struct Expected {
    double xTrue, yTrue, xEst, yEst;
    std::int64_t line;
};

struct GoodCsv {
    const char* name;
    std::string content;
    std::vector<Expected> rows;
    // Each pair is the true floor, then the estimated one, whichever column came first in the
    // file.
    std::vector<std::pair<int, int>> floors;  // none: no floor columns
};

// GoogleTest finds this overload by the argument's type and prints the short name instead of the
// whole struct when a case fails.
void PrintTo(const GoodCsv& c, std::ostream* out) { *out << c.name; }

class PointsCsvVariants : public ::testing::TestWithParam<GoodCsv> {};

TEST_P(PointsCsvVariants, AreRead) {
    const GoodCsv& c = GetParam();
    const PlanFrame frame = QuarterMetres();
    const PointsTable table = ValueOf(ReadText(c.content, &frame));
    // The loop below indexes both vectors by the expected rows, so a wrong size has to end the
    // test here.
    ASSERT_EQ(table.errors.size(), c.rows.size());
    ASSERT_EQ(table.cells.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const PointCells& r = table.cells[i];
        const Expected& e = c.rows[i];
        // Exact equality is meant: the reader has to give the very double that hypot gives for
        // these differences, not merely a close one.
        EXPECT_EQ(table.errors[i], std::hypot(e.xEst - e.xTrue, e.yEst - e.yTrue)) << i;
        EXPECT_EQ(r.xTrue, std::floor(4 * e.xTrue)) << i;
        EXPECT_EQ(r.yTrue, std::floor(4 * e.yTrue)) << i;
        EXPECT_EQ(r.xEst, std::floor(4 * e.xEst)) << i;
        EXPECT_EQ(r.yEst, std::floor(4 * e.yEst)) << i;
        EXPECT_EQ(r.line, e.line) << i;
    }
    EXPECT_EQ(table.hasFloors, !c.floors.empty());
    std::vector<std::pair<int, int>> floors;
    for (const FloorPair& f : table.floors) floors.emplace_back(f.trueFloor, f.estimatedFloor);
    EXPECT_EQ(floors, c.floors);
}

const std::string kHeader = "x_true,y_true,x_est,y_est\n";

INSTANTIATE_TEST_SUITE_P(
    Table, PointsCsvVariants,
    ::testing::Values(
        GoodCsv{"Plain", kHeader + "1,2,3,4\n-0.5,1e2,.25,+7\n", {{1, 2, 3, 4, 2}, {-0.5, 100, 0.25, 7, 3}}, {}},
        GoodCsv{"AnyOrderOtherColumnsIgnored", "t,y_est,x_true,note,x_est,y_true\n0,4,1,hello,3,2\n",
                {{1, 2, 3, 4, 2}}, {}},
        GoodCsv{"Floors", "floor_est,x_true,y_true,x_est,y_est,floor_true\n-1,1,2,3,4,2\n0,5,6,7,8,0\n",
                {{1, 2, 3, 4, 2}, {5, 6, 7, 8, 3}}, {{2, -1}, {0, 0}}},
        GoodCsv{"QuotedFields", "\"x_true\",\"y_true\",\"x_est\",\"y_est\"\n\"1.5\",2,3,\"4\"\n",
                {{1.5, 2, 3, 4, 2}}, {}},
        // A quoted field may hold commas, doubled quotes and line ends; rows keep the line they start on.
        GoodCsv{"QuotedLineEnds", "note,x_true,y_true,x_est,y_est\n\"a, \"\"b\"\"\nc\",1,2,3,4\nd,5,6,7,8\n",
                {{1, 2, 3, 4, 2}, {5, 6, 7, 8, 4}}, {}},
        GoodCsv{"WindowsLineEndsAndMark", "\xEF\xBB\xBF" "x_true,y_true,x_est,y_est\r\n1,2,3,4\r\n5,6,7,8\r\n",
                {{1, 2, 3, 4, 2}, {5, 6, 7, 8, 3}}, {}},
        // Lines that end in a carriage return alone, as CSV readers take them.
        GoodCsv{"CarriageReturnsAlone", kHeader.substr(0, kHeader.size() - 1) + "\r1,2,3,4\r5,6,7,8\r",
                {{1, 2, 3, 4, 2}, {5, 6, 7, 8, 3}}, {}},
        GoodCsv{"BlankLinesSkipped", "\n\n" + kHeader + "\n1,2,3,4\n  \n\t\n5,6,7,8\n\n",
                {{1, 2, 3, 4, 5}, {5, 6, 7, 8, 8}}, {}},
        GoodCsv{"SpacesAroundUnquotedFields", " x_true , y_true,x_est ,y_est\n 1 ,\t2,3 , 4\n", {{1, 2, 3, 4, 2}},
                {}},
        GoodCsv{"NoLastLineEnd", kHeader + "1,2,3,4", {{1, 2, 3, 4, 2}}, {}},
        GoodCsv{"HeaderOnly", kHeader, {}, {}}),
    CaseNamed());

struct BadCsv {
    const char* name;
    std::string content;
    // 0 stands for a mistake of the file as a whole, such as an empty one, that no single line can
    // be blamed for.
    std::int64_t line;
    // Some cases give only a part of a longer reason, such as "empty".
    std::string reason;
};

std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

void PrintTo(const BadCsv& c, std::ostream* out) { *out << c.name; }

class PointsCsvMistakes : public ::testing::TestWithParam<BadCsv> {};

TEST_P(PointsCsvMistakes, AreRefusedWithTheLineAndReason) {
    const BadCsv& c = GetParam();
    // Read without a frame, so these refusals come from the text alone and not from placing points
    // on a plan.
    ExpectProblem(ReadText(c.content), "points.csv", c.line, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PointsCsvMistakes,
    ::testing::Values(
        BadCsv{"Empty", "", 0, "empty; it needs a header line"},
        BadCsv{"OnlyBlankLines", "\n \r\n\n", 0, "empty"}, BadCsv{"OnlyAMark", "\xEF\xBB\xBF", 0, "empty"},
        BadCsv{"MissingColumn", "x_true,y_true,x_est\n1,2,3\n", 1, "no column y_est in the header"},
        BadCsv{"NamesAreExact", "X_true,y_true,x_est,y_est\n", 1, "no column x_true"},
        BadCsv{"ColumnTwice", "x_true,y_true,x_est,y_est,x_true\n", 1, "column x_true is named twice"},
        BadCsv{"OneFloorColumn", "x_true,y_true,x_est,y_est,floor_true\n", 1, "floor_true and floor_est come together"},
        BadCsv{"Word", kHeader + "1,2,3,4\n1,2,abc,4\n", 3, "'abc' in column x_est is not a number"},
        BadCsv{"EmptyField", kHeader + "1,2,,4\n", 2, "'' in column x_est is not a number"},
        BadCsv{"NotFinite", kHeader + "1,nan,3,4\n", 2, "'nan' in column y_true is not a number"},
        BadCsv{"Infinite", kHeader + "1,2,3,-inf\n", 2, "'-inf' in column y_est is not a number"},
        BadCsv{"DecimalComma", kHeader + "\"1,5\",2,3,4\n", 2, "'1,5' in column x_true is not a number"},
        BadCsv{"FloorFraction", "x_true,y_true,x_est,y_est,floor_true,floor_est\n1,2,3,4,1.5,1\n", 2,
               "'1.5' in column floor_true is not an integer floor"},
        BadCsv{"TooFewFields", kHeader + "1,2,3\n", 2, "3 fields where the header has 4"},
        BadCsv{"TooManyFields", kHeader + "1,2,3,4,5\n", 2, "5 fields where the header has 4"},
        BadCsv{"QuoteInsideAField", kHeader + "1,2\"x\",3,4\n", 2, "a quote where RFC 4180 allows none"},
        BadCsv{"TextAfterAQuote", kHeader + "\"1\"x,2,3,4\n", 2, "a quote where RFC 4180 allows none"},
        BadCsv{"UnclosedQuote", kHeader + "1,2,3,4\n5,6,7,\"8\n\n", 3, "a quoted field is not closed"},
        BadCsv{"LineAfterAQuotedLineEnd", "note,x_true,y_true,x_est,y_est\n\"a\nb\",1,2,3,4\nc,1,2,3,x\n", 4,
               "'x' in column y_est"},
        BadCsv{"FourthRecordOfCarriageReturnsAlone", "x_true,y_true,x_est,y_est\r1,1,1,2\r1,1,1,2\r1,1,x,2\r", 4,
               "'x' in column x_est is not a number"},
        BadCsv{"CarriageReturnsAloneBeyondALinePiece",
               "x_true,y_true,x_est,y_est\r" + Repeated("1,1,1,2\r", 9000) + "1,1,x,2\r", 9002,
               "'x' in column x_est is not a number"},
        BadCsv{"Utf16", std::string("\xFF\xFE" "x\0_\0", 6), 0, "UTF-16"},
        BadCsv{"LongLine", kHeader + std::string(70000, '1') + ",2,3,4\n", 2, "longer than 65535 bytes"},
        BadCsv{"QuoteThatRunsOn", kHeader + "1,2,3,\"" + Repeated(std::string(60000, 'a') + "\n", 20), 2,
               "runs on for more than 1 MiB"}),
    CaseNamed());

TEST(ReadPointsCsv, UnreadableFilesSayWhy) {
    TempDir dir;
    // An endless file of zero bytes with no line end: the read can only finish if the line limit
    // stops it.
    ASSERT_EQ(symlink("/dev/zero", "zero.csv"), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"missing.csv", "cannot read points file 'missing.csv': No such file or directory"},
        {".", "cannot read points file '.': Is a directory"},
        {"zero.csv", "points file 'zero.csv' line 1: longer than 65535 bytes"}};
    for (const auto& [path, message] : cases) {
        EXPECT_EQ(ProblemOf(ReadPointsCsv(path), path).Message(), message);
    }
}

TEST(ReadPointsCsv, GivesTheDistancesInMetresAndNoCellsWithoutAFrame) {
    // The differences are (2 or 3, 4) style whole numbers: (3, 4) gives 5, equal points give 0,
    // and (-1, -1) to (2, 3) gives 5 again, so the doubles compare exactly.
    const PointsTable table = ValueOf(ReadText(kHeader + "0,0,3,4\n1,1,1,1\n-1,-1,2,3\n"));
    EXPECT_EQ(table.errors, (std::vector<double>{5, 0, 5}));
    EXPECT_TRUE(table.cells.empty());
}

PlanFrame TenthOfAMetre() {
    PlanFrame frame;
    frame.resolution = 0.1;
    return frame;
}

TEST(ToPlanRows, PutTheTruePointFirstInPlanPixels) {
    const PlanFrame frame = TenthOfAMetre();
    // With a plan 100 pixels high, rows count down from the top, so y turns into 99 - floor(y /
    // 0.1). For the first row 0.05 gives 99 and 2.0 gives 79; for the second 9.95 gives 0, the top
    // row.
    const PointsTable table = ValueOf(ReadText(kHeader + "0.05,0.05,1.0,2.0\n2.5,9.95,0,0\n", &frame));
    const PlanRows plan = ValueOf(ToPlanRows(table, 100, "points.csv"));
    ASSERT_EQ(plan.rows.size(), 2u);
    EXPECT_EQ(std::vector<int>({plan.rows[0].x1, plan.rows[0].y1, plan.rows[0].x2, plan.rows[0].y2}),
              std::vector<int>({0, 99, 10, 79}));
    EXPECT_EQ(std::vector<int>({plan.rows[1].x1, plan.rows[1].y1, plan.rows[1].x2, plan.rows[1].y2}),
              std::vector<int>({25, 0, 0, 99}));
    EXPECT_FALSE(plan.beyondViewer);
}

// In the plan rows -1 in the first column marks the end of the table and -1 in the third the end
// of the second path, so a real point there would cut the data short. The cell is a floor, not a
// truncation: -0.05 / 0.1 = -0.5 lies in column -1. 1e9 / 0.1 = 1e10 is beyond a 32-bit integer.
TEST(ToPlanRows, RefuseAColumnThatWouldEndATableOrA32BitOverflow) {
    const std::pair<std::string, std::string> cases[] = {
        {"-0.05,1,1,1", "points file 'points.csv' line 3: the true point lies in pixel column -1, which would end the table"},
        {"1,1,-0.1,1", "points file 'points.csv' line 3: the estimated point lies in pixel column -1, which would end the second path"},
        {"1e9,1,1,1", "points file 'points.csv' line 3: the true point lies outside 32-bit pixels"},
        {"1,1,1,-1e9", "points file 'points.csv' line 3: the estimated point lies outside 32-bit pixels"}};
    const PlanFrame frame = TenthOfAMetre();
    for (const auto& [row, message] : cases) {
        const PointsTable table = ValueOf(ReadText(kHeader + "1,1,1,1\n" + row + "\n", &frame));
        EXPECT_EQ(ProblemOf(ToPlanRows(table, 100, "points.csv"), row).Message(), message);
    }
    // Column -2, and -1 as a row, end nothing.
    const PointsTable fine = ValueOf(ReadText(kHeader + "-0.15,10.05,1,1\n", &frame));
    // -0.15 / 0.1 = -1.5 falls in column -2, and y 10.05 in cell 100, which becomes row 99 - 100 =
    // -1.
    const PlanRows finePlan = ValueOf(ToPlanRows(fine, 100, "points.csv"));
    EXPECT_EQ(finePlan.rows[0].x1, -2);
    EXPECT_EQ(finePlan.rows[0].y1, -1);
}

TEST(ToPlanRows, SayWhenTheViewerShowsOnlyPart) {
    PointsTable table;
    // 1023 rows still fit the viewer and the 1024th does not. Only the cells are filled, which is
    // all the conversion needs here.
    table.cells.assign(1023, PointCells{1, 1, 2, 2, 2});
    EXPECT_FALSE(ValueOf(ToPlanRows(table, 100, "p.csv")).beyondViewer);
    table.cells.push_back(PointCells{1, 1, 2, 2, 1025});
    EXPECT_TRUE(ValueOf(ToPlanRows(table, 100, "p.csv")).beyondViewer);
}

TEST(ConvertedFiles, ReadBackAsTheResultsAndFloorsFiles) {
    TempDir dir;
    // The extremes of int have to survive being written and parsed. The last -1 is a y value,
    // which must not be taken for an end mark.
    const std::vector<PixelRow> rows = {{0, 99, 10, 79}, {INT_MIN, INT_MAX, -2, -1}};
    const std::vector<FloorPair> floors = {{0, 1}, {-3, INT_MAX}};
    WriteFile("results.txt", ResultsText(rows));
    WriteFile("floors.txt", FloorsText(floors));
    EXPECT_EQ(ReadFile("results.txt"), "0 99 10 79\n-2147483648 2147483647 -2 -1\n");

    auto table = std::make_unique<ResultTable>();
    int fd = open("results.txt", O_RDONLY);
    // A count of 2 shows that neither row was taken for the end of the table.
    ASSERT_EQ(ReadResultRows(fd, *table).count, 2);
    close(fd);
    EXPECT_EQ(table->x1[1], INT_MIN);
    EXPECT_EQ(table->y2[1], -1);
    fd = open("floors.txt", O_RDONLY);
    const FloorLines read = ReadFloorLines(fd);
    close(fd);
    ASSERT_EQ(read.floors.size(), 2u);
    EXPECT_EQ(read.floors[1].trueFloor, -3);
    EXPECT_EQ(read.floors[1].estimatedFloor, INT_MAX);
}

}  // namespace
