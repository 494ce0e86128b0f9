/*
 * Checks how a file of floor numbers is read, how its lines are paired with the rows of results,
 * and what the pairs give. Text goes through ReadText into a temporary file and then through
 * ReadFloorLines, whose result holds the pairs, the first bad line and the outcome of the reading.
 * Tables of good and bad content cover the line format; single tests cover limits, an endless
 * device, UTF-16 and the optional building fields. The last tests take counts or pairs directly
 * and need no file.
 */
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "data/floors_file.h"
#include "support/temp_dir.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Writes and opens the file by the same relative name, so both depend on the current directory,
// and dir has to live until the reading is done. The reader leaves the descriptor open; it is
// closed here. By default there is no limit on lines and the buildings are not read.
FloorLines ReadText(const std::string& content, const ReadOptions& options = {},
                    std::size_t maxLines = std::numeric_limits<std::size_t>::max(), bool buildings = false) {
    TempDir dir;
    WriteFile("floors.txt", content);
    const int fd = open("floors.txt", O_RDONLY);
    FloorLines lines = ReadFloorLines(fd, options, maxLines, buildings);
    close(fd);
    return lines;
}

// Turns the floors into standard pairs, true floor first, which GoogleTest can compare and print.
Pairs AsPairs(const FloorLines& lines) {
    Pairs pairs;
    for (const FloorPair& f : lines.floors) pairs.emplace_back(f.trueFloor, f.estimatedFloor);
    return pairs;
}

struct GoodCase {
    const char* name;
    std::string content;
    Pairs expected;
};

void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

class FloorsGoodLines : public ::testing::TestWithParam<GoodCase> {};

// A badLine of 0 means that no line was bad, as lines count from 1. The count is that of usable
// lines, not of lines in the file.
TEST_P(FloorsGoodLines, GiveTheUsableLinesInOrder) {
    const FloorLines lines = ReadText(GetParam().content);
    EXPECT_EQ(lines.badLine, 0) << lines.badField;
    EXPECT_EQ(AsPairs(lines), GetParam().expected);
    EXPECT_EQ(lines.outcome.count, int(GetParam().expected.size()));
}

// A line of fewer than two fields is skipped, not an error. In PieceBoundaryInsideANumber the
// first piece is 1022 spaces and the 1, a single field and so skipped; the next piece starts at
// the 2 and gives {2, 3}. The byte order mark is a literal of its own because the 0 after it would
// otherwise be read as part of the hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    Table, FloorsGoodLines,
    ::testing::Values(
        GoodCase{"Plain", "0 0\n1 2\n", {{0, 0}, {1, 2}}},
        GoodCase{"DelimitersAsInResults", "1,2\n3\t4\n  5 ,, 6  \n", {{1, 2}, {3, 4}, {5, 6}}},
        GoodCase{"ShortLinesSkipped", "\n7\n   \n,\n1 1\n", {{1, 1}}},
        GoodCase{"FurtherFieldsIgnored", "1 2 whatever 3\n", {{1, 2}}},
        GoodCase{"SignsAndLimits", "+3 -2\n-2147483648 2147483647\n", {{3, -2}, {INT_MIN, INT_MAX}}},
        GoodCase{"WindowsLineEndsAndMark", "\xEF\xBB\xBF" "0 1\r\n2 3\r\n", {{0, 1}, {2, 3}}},
        GoodCase{"NoLastLineEnd", "4 5", {{4, 5}}},
        // A line longer than 1023 bytes comes in pieces, each cut on its own.
        GoodCase{"LongLineInPieces", std::string(1100, ' ') + "1 2\n", {{1, 2}}},
        GoodCase{"PieceBoundaryInsideANumber", std::string(1022, ' ') + "12 3\n", {{2, 3}}},
        GoodCase{"Empty", "", {}}),
    CaseNamed());

struct BadCase {
    const char* name;
    std::string content;
    std::int64_t line;
    std::string field;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class FloorsBadLines : public ::testing::TestWithParam<BadCase> {};

// The reading ends at the first bad line, and the count has to agree with the pairs kept from the
// lines before it.
TEST_P(FloorsBadLines, StopAtTheLineWithTheFieldThatIsNoInteger) {
    const BadCase& c = GetParam();
    const FloorLines lines = ReadText(c.content);
    EXPECT_EQ(lines.badLine, c.line);
    EXPECT_EQ(lines.badField, c.field);
    EXPECT_EQ(lines.outcome.count, int(lines.floors.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloorsBadLines,
    ::testing::Values(BadCase{"Word", "1 2\nx 1\n", 2, "x"}, BadCase{"SecondField", "1 2a\n", 1, "2a"},
                      BadCase{"Fraction", "1.5 2\n", 1, "1.5"}, BadCase{"TwoSigns", "--1 0\n", 1, "--1"},
                      BadCase{"SignAlone", "0 +\n", 1, "+"}, BadCase{"Hexadecimal", "0x1 0\n", 1, "0x1"},
                      BadCase{"Beyond32Bits", "0 0\n2147483648 0\n", 2, "2147483648"},
                      BadCase{"Header", "true_floor estimated_floor\n0 0\n", 1, "true_floor"},
                      // Lines are counted in the file: skipped ones, a long one in two pieces, CR LF.
                      BadCase{"CountsFileLines", "\n\n1 1\r\n" + std::string(1500, ' ') + "2 2\n3 x\n", 5, "x"},
                      BadCase{"LongFieldShortened", "0 " + std::string(100, 'y') + "\n", 1, std::string(40, 'y')}),
    CaseNamed());

// The bad line is the second with any fields but the third in the file, and the message gives the
// file's number so that it can be found in an editor.
TEST(FloorLineProblem, NamesTheFileLineAndField) {
    const FloorLines lines = ReadText("0 0\n\n1 one\n");
    EXPECT_EQ(FloorLineProblem(lines, "f.txt").Message(),
              "floors file 'f.txt' line 3: 'one' is not an integer floor ([+-]digits, 32 bits)");
}

TEST(ReadFloorLines, StopsAtTheLinesAskedForAndSaysWhetherMoreFollow) {
    ReadOptions look;
    // Without this option moreFollowed stays false even when further lines are there, so false
    // alone does not prove that the file ended. A blank line after the limit does not count as
    // more.
    look.lookForMore = true;
    const FloorLines more = ReadText("0 0\n1 1\n\n2 2\n", look, 2);
    EXPECT_EQ(AsPairs(more), (Pairs{{0, 0}, {1, 1}}));
    EXPECT_TRUE(more.outcome.moreFollowed);
    EXPECT_FALSE(ReadText("0 0\n1 1\n\n", look, 2).outcome.moreFollowed);
    EXPECT_FALSE(ReadText("0 0\n1 1\n2 2\n", {}, 2).outcome.moreFollowed);
    // Lines past those asked for are not checked: they are ignored anyway.
    const FloorLines junkAfter = ReadText("0 0\nnot floors\n", look, 1);
    EXPECT_EQ(junkAfter.badLine, 0);
    // The line "not floors" has two fields, which is enough to count as a further line, though
    // neither is a number.
    EXPECT_TRUE(junkAfter.outcome.moreFollowed);
}

TEST(ReadFloorLines, UnendingDeviceIsStoppedWhenLimited) {
    const int fd = open("/dev/zero", O_RDONLY);
    ASSERT_GE(fd, 0);
    ReadOptions limited;
    // /dev/zero never ends and never gives a line feed, so there is no usable line to wait for;
    // with this option the reader gives up and reports Stopped.
    limited.limitUseless = true;
    const FloorLines lines = ReadFloorLines(fd, limited);
    close(fd);
    EXPECT_EQ(lines.outcome.status, ReadStatus::Stopped);
    EXPECT_TRUE(lines.floors.empty());
}

TEST(ReadFloorLines, Utf16IsReportedAndGivesNothing) {
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end. The literal is split so that the digits 1 and 2 are not taken into the
    // escapes before them.
    const FloorLines lines = ReadText(std::string("\xFF\xFE" "1\0 \0" "2\0\n\0", 10));
    EXPECT_EQ(lines.outcome.encoding, TextEncoding::Utf16);
    EXPECT_TRUE(lines.floors.empty());
}

struct PairingCase {
    std::size_t lines;
    bool moreFollowed;
    std::size_t rows;
    FloorPairing expected;
    const char* message;
};

// --buildings: the third and fourth fields are the buildings; a usable line
// without them stops the reading and names the line.
TEST(ReadFloorLines, TakesTheBuildingsFromTheThirdAndFourthFieldsWhenAsked) {
    // The fifth field of the second usable line is ignored, and the blank line adds neither a
    // floor pair nor a building pair, so both lists keep the same index for a line.
    const FloorLines lines = ReadText("1 1 7 7\n\n2, 3, 7, 8 extra\n0\t0\t-1\t+2\n", {}, SIZE_MAX, true);
    EXPECT_EQ(AsPairs(lines), (Pairs{{1, 1}, {2, 3}, {0, 0}}));
    ASSERT_EQ(lines.buildings.size(), 3u);
    EXPECT_EQ(lines.buildings[1].trueBuilding, 7);
    EXPECT_EQ(lines.buildings[1].estimatedBuilding, 8);
    EXPECT_EQ(lines.buildings[2].trueBuilding, -1);
    EXPECT_EQ(lines.buildings[2].estimatedBuilding, 2);
    // Three fields are too few once buildings are asked for. missingBuildings tells this from a
    // field that is no integer, since both set badLine.
    const FloorLines short_ = ReadText("1 1 7 7\n2 2 7\n", {}, SIZE_MAX, true);
    EXPECT_TRUE(short_.missingBuildings);
    EXPECT_EQ(short_.badLine, 2);
    EXPECT_NE(FloorLineProblem(short_, "f.txt").reason.find("no third and fourth field"), std::string::npos);
    const FloorLines bad = ReadText("1 1 7 x\n", {}, SIZE_MAX, true);
    EXPECT_EQ(bad.badLine, 1);
    EXPECT_EQ(bad.badField, "x");
    const FloorLines without = ReadText("1 1 x y\n", {}, SIZE_MAX, false);  // not asked: ignored as ever
    EXPECT_EQ(AsPairs(without), (Pairs{{1, 1}}));
    EXPECT_TRUE(without.buildings.empty());
}

// Too few lines is a failure, while too many only warns. Extra lines show either in the count, as
// with 6 for 5, or in moreFollowed when the reading stopped at the limit. The messages use the
// singular for 1 and the plural for 0.
TEST(PairFloors, FewerLinesFailMoreWarn) {
    const PairingCase cases[] = {
        {5, false, 5, FloorPairing::Paired, ""},
        {0, false, 0, FloorPairing::Paired, ""},
        {3, false, 5, FloorPairing::TooFew, "floors file 'f.txt' has 3 usable lines for 5 rows"},
        {1, false, 2, FloorPairing::TooFew, "floors file 'f.txt' has 1 usable line for 2 rows"},
        {0, false, 1, FloorPairing::TooFew, "floors file 'f.txt' has 0 usable lines for 1 row"},
        {5, true, 5, FloorPairing::MoreIgnored, "floors file 'f.txt' has more usable lines than the 5 rows; the rest are ignored"},
        {6, false, 5, FloorPairing::MoreIgnored, "floors file 'f.txt' has more usable lines than the 5 rows; the rest are ignored"},
        {2, true, 0, FloorPairing::MoreIgnored, "floors file 'f.txt' has more usable lines than the 0 rows; the rest are ignored"},
    };
    for (const PairingCase& c : cases) {
        const FloorPairing pairing = PairFloors(c.lines, c.moreFollowed, c.rows);
        EXPECT_EQ(pairing, c.expected) << c.lines << " for " << c.rows;
        EXPECT_EQ(PairingMessage(pairing, "f.txt", c.lines, c.rows), c.message);
    }
}

TEST(PenalisedErrors, AddThePenaltyPerFloorApart) {
    const std::vector<FloorPair> floors = {{0, 0}, {1, 3}, {2, -1}, {INT_MIN, INT_MAX}, {9, 9}};
    // Floors 1 and 3 are two apart, so 2 + 2 * 15 = 32, and 2 and -1 are three apart, so 0.5 + 45
    // = 45.5. INT_MIN and INT_MAX are 4294967295 apart, which a 32-bit int difference cannot hold.
    const std::vector<double> penalised = PenalisedErrors({1, 2, 0.5, 0, 4}, floors, 15);
    EXPECT_EQ(penalised, (std::vector<double>{1, 32, 45.5, 15 * 4294967295.0, 4}));
}

TEST(FloorHitRate, IsTheShareOfRightFloorsOverTheRows) {
    const std::vector<FloorPair> floors = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 0}};
    // Of the first four pairs the first, third and fourth agree, 3 / 4; with one row only the
    // first pair counts.
    EXPECT_DOUBLE_EQ(FloorHitRate(floors, 4), 0.75);  // the fifth pairs with no row
    EXPECT_DOUBLE_EQ(FloorHitRate(floors, 1), 1.0);
}

}  // namespace
