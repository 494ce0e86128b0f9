/*
 * Writes small text files, has ViewerFiles read them as results, and checks the four columns it
 * fills, the messages it gives and the repaints it asks for. The parameterised cases cover how
 * lines are split and cut; the single tests cover the row limit, a second load, a failed open and
 * the samples beside the table. The table is read back either by a known count or up to the first
 * -1 in column x1, and the two differ once a file holds a -1 itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "frame/viewer_files.h"
#include "support/scripted_dialogs.h"
#include "support/state_in_folder.h"
#include "support/temp_dir.h"

namespace {

struct Row {
    int x1, y1, x2, y2;
    bool operator==(const Row& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

// GoogleTest finds this by argument-dependent lookup and prints a mismatched row as (1,2,3,4)
// rather than as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << "(" << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2 << ")"; }

// Counts the repaint requests instead of carrying them out, so a test can tell a finished load
// from a failed one.
class CountingState : public ViewerFiles {
public:
    int repaints = 0;

protected:
    void RequestWholeRepaint() override { ++repaints; }
};

// The rows a reader of the table sees: up to the first -1 in column x1.
std::vector<Row> VisibleRows(const ViewerFiles& s) {
    std::vector<Row> rows;
    for (int i = 0; i < ViewerFiles::kSlots && s.m_nX1[i] != -1; ++i)
        rows.push_back({s.m_nX1[i], s.m_nY1[i], s.m_nX2[i], s.m_nY2[i]});
    return rows;
}

// The rows stored before the end value that the reader wrote.
std::vector<Row> StoredRows(const ViewerFiles& s, int n) {
    std::vector<Row> rows;
    // Goes by n and not by the end value, so a row such as -1 5 6 7 comes back whole, and so do
    // the rows after it.
    for (int i = 0; i < n; ++i) rows.push_back({s.m_nX1[i], s.m_nY1[i], s.m_nX2[i], s.m_nY2[i]});
    return rows;
}

// A line of exactly `length` characters: "1 2 3 4", blanks, then "5 6 7 8"
// at its very end.
std::string PaddedLine(int length) {
    // The blanks number length - 14, so length must be at least 14 or the unsigned subtraction
    // wraps. At 1024 a first piece of 1023 characters ends in "5 6 7 " and leaves "8"; at 1500 it
    // holds "1 2 3 4" and 1016 blanks, and the other 477 characters still carry all of "5 6 7 8".
    const std::string head = "1 2 3 4";
    const std::string tail = "5 6 7 8";
    return head + std::string(std::size_t(length) - head.size() - tail.size(), ' ') + tail;
}

struct ReadCase {
    const char* name;
    std::string content;
    std::vector<Row> rows;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadResultsTest : public StateInFolder<CountingState, ::testing::TestWithParam<ReadCase>> {};

TEST_P(ReadResultsTest, ReadsUsefulLinesAndReportsTheirCount) {
    const ReadCase& c = GetParam();
    WriteFile("run.txt", c.content);
    state.m_strText = "run.txt";
    state.ReadResultsFile(state.m_strText.Str());

    const int n = int(c.rows.size());
    EXPECT_EQ(StoredRows(state, n), c.rows);
    // The end value is due in all four columns, not just in x1, where VisibleRows looks for it.
    for (const int* column : {state.m_nX1, state.m_nY1, state.m_nX2, state.m_nY2})
        EXPECT_EQ(column[n], -1) << "end value in slot " << n;
    ASSERT_EQ(dialogs.Messages(), std::vector<std::string>{"Read in " + std::to_string(n) + " useful lines."});
    EXPECT_EQ(dialogs.MessageTypes()[0], MB_OK);
    EXPECT_EQ(state.m_pFile, nullptr);
    EXPECT_EQ(state.repaints, 1);
}

const std::string k1022 = PaddedLine(1022);
const std::string k1023 = PaddedLine(1023);
const std::string k1024 = PaddedLine(1024);
const std::string k1500 = PaddedLine(1500);

INSTANTIATE_TEST_SUITE_P(
    Files, ReadResultsTest,
    ::testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{"Blanks", "120 45 133 60\n", {{120, 45, 133, 60}}},
        ReadCase{"Commas", "120,45,133,60\n", {{120, 45, 133, 60}}},
        ReadCase{"CommaAndBlank", "120, 45, 133, 60\n", {{120, 45, 133, 60}}},
        ReadCase{"TabsAndRuns", "\t 120,,\t45   133 ,60", {{120, 45, 133, 60}}},
        ReadCase{"ShortBlankAndDelimiterLinesSkipped",
                 "1 2 3\n\n , \t,\n4 5 6 7\n", {{4, 5, 6, 7}}},
        ReadCase{"HeadingLineCountsAsZeros", "x1 y1 x2 y2\n10 20 30 40\n",
                 {{0, 0, 0, 0}, {10, 20, 30, 40}}},
        ReadCase{"SixFieldsUseTheFirstFour", "1 2 3 4 5 6\n", {{1, 2, 3, 4}}},
        ReadCase{"MalformedNumbers", "12.7 -3 +8x abc\n", {{12, -3, 8, 0}}},
        ReadCase{"NegativeOneInTheFirstColumnIsStored", "-1 5 6 7\n8 9 10 11\n",
                 {{-1, 5, 6, 7}, {8, 9, 10, 11}}},
        ReadCase{"Crlf", "120 45 133 60\r\n1 2 3 4\r\n", {{120, 45, 133, 60}, {1, 2, 3, 4}}},
        ReadCase{"CrlfThreeFieldsStillTooShort", "1 2 3\r\n1 2 3 \r\n1,2,3,\r\n", {}},
        ReadCase{"Line1022", k1022 + "\n", {{1, 2, 3, 4}}},
        ReadCase{"Line1023", k1023 + "\n", {{1, 2, 3, 4}}},
        // the piece after 1023 characters is "8\n": too short
        ReadCase{"Line1024", k1024 + "\n", {{1, 2, 3, 4}}},
        ReadCase{"Line1500IsTwoLines", k1500 + "\n", {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        ReadCase{"Line1022Crlf", k1022 + "\r\n", {{1, 2, 3, 4}}}),
    CaseNamed());

class ResultsFileTest : public StateInFolder<CountingState, ::testing::Test> {
protected:
    void Load(const std::string& name) { ReadResults(name); }
};

// Rows 0 to 1022 fill 1023 slots and slot 1023 is kept for the end value; the other 977 lines are
// dropped without a message.
TEST_F(ResultsFileTest, TakesAtMost1023RowsSilently) {
    std::string content;
    for (int i = 0; i < 2000; ++i) content += std::to_string(i) + " 1 2 3\n";
    WriteFile("big.txt", content);
    Load("big.txt");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Read in 1023 useful lines."});
    EXPECT_EQ(state.m_nX1[1022], 1022);
    for (const int* column : {state.m_nX1, state.m_nY1, state.m_nX2, state.m_nY2})
        EXPECT_EQ(column[1023], -1);
}

TEST_F(ResultsFileTest, ShorterSecondLoadShowsOnlyTheNewRows) {
    WriteFile("long.txt", "1 1 1 1\n2 2 2 2\n3 3 3 3\n");
    WriteFile("short.txt", "9 9 9 9\n");
    Load("long.txt");
    Load("short.txt");
    // After the second load slot 0 holds 9, slot 1 the end value and slot 2 still the 3 of the
    // long file.
    EXPECT_EQ(VisibleRows(state), (std::vector<Row>{{9, 9, 9, 9}}));
    EXPECT_EQ(state.m_nX1[2], 3) << "stale rows stay behind the end value";
}

TEST_F(ResultsFileTest, RowWithNegativeOneEndsTheTableThere) {
    WriteFile("r.txt", "1 1 1 1\n2 2 2 2\n-1 3 3 3\n4 4 4 4\n");
    Load("r.txt");
    EXPECT_EQ(VisibleRows(state), (std::vector<Row>{{1, 1, 1, 1}, {2, 2, 2, 2}}));
    // The count includes the -1 row and the one behind it, though a reader of the table stops
    // after two rows.
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Read in 4 useful lines."});
}

TEST_F(ResultsFileTest, FailedOpenKeepsTheTableAndAsksNoRepaint) {
    WriteFile("r.txt", "1 2 3 4\n");
    Load("r.txt");
    dialogs.Clear();
    Load("missing.txt");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Unable to open selected file."});
    EXPECT_EQ(VisibleRows(state), (std::vector<Row>{{1, 2, 3, 4}}));
    // The one repaint is from the first load; the failed one must add none.
    EXPECT_EQ(state.repaints, 1);
    EXPECT_EQ(state.m_pFile, nullptr);
}

TEST_F(ResultsFileTest, LeavesTheSamplesAlone) {
    state.AddSample(7, 8);
    WriteFile("r.txt", "1 2 3 4\n");
    Load("r.txt");
    EXPECT_EQ(state.m_nSamples, 1);
    EXPECT_EQ(state.m_nSampleX[0], 7);
}

}  // namespace
