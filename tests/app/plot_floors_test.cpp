// Floors through quivale-plot: the floors file paired with the rows, the
// penalised errors, floor_hit, the two competition scores, and the rules of
// penalties and scales.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "plot_cases.h"

namespace {

// Errors 3, 4, 5; floors right, one apart, two apart: with 10 px a floor
// the penalised errors are 3, 14, 25.
const std::string kRun = RowsOfErrors({3, 4, 5});
// The true floor comes first. Only row 1 is right, so floor_hit is 1/3 wherever these floors are
// used.
const char* const kFloors = "0 0\n0 1\n1 3\n";

// The parameterised fixtures below derive from this one and build on its two files; a test that
// needs other contents overwrites them.
class FloorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("run.txt", kRun);
        WriteFile("floors.txt", kFloors);
    }
    TempDir dir;
};

// hazen's p75 of 3, 14, 25 at rank 3 * 0.75 - 0.5 = 1.75: 14 + 0.75 * 11.
TEST_F(FloorsTest, StatsGainFloorHitThePenalisedFiguresAndTheScores) {
    // A comma separates several scores in one --score.
    const ToolRun run = RunTool({"run.txt", "--floors", "floors.txt", "--floor-penalty-px", "10", "--stats", "--score",
                                 "ipin,mean-penalised"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // There are as many floors lines as rows, so no warning is due.
    EXPECT_EQ(run.err, "");
    // The p90 figures use another rank than the score: 0.9 * (3 - 1) = 1.8, which gives 4 + 0.8 *
    // 1 = 4.8 and 14 + 0.8 * 11 = 22.8. pen_rmse is the root of (9 + 196 + 625) / 3. The padding
    // follows the longest name printed, here score_mean_penalised, so another set of figures
    // shifts the numbers on each line.
    EXPECT_EQ(run.out,
              "rows                              3\n"
              "mean                          4.000 px\n"
              "median                        4.000 px\n"
              "rmse                          4.082 px\n"
              "p90                           4.800 px\n"
              "max                           5.000 px\n"
              "floor_hit                     0.333\n"
              "pen_mean                     14.000 px\n"
              "pen_median                   14.000 px\n"
              "pen_rmse                     16.633 px\n"
              "pen_p90                      22.800 px\n"
              "pen_max                      25.000 px\n"
              "score_ipin                   22.250 px\n"
              "score_mean_penalised         14.000 px\n");
}

struct PenaltyCase {
    const char* name;
    // Appended to the fixed arguments of the test, so it holds just the scale and penalty options.
    std::vector<std::string> args;
    const char* ipin;  // the score lines
    const char* mean;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PenaltyCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const PenaltyCase& c, std::ostream* os) { *os << c.name; }

// The files come from FloorsTest and GetParam from WithParamInterface. TestWithParam would not do
// as the second base, since it brings in ::testing::Test a second time.
class PenaltyTest : public FloorsTest, public ::testing::WithParamInterface<PenaltyCase> {};

// With 2 px to the metre the default 15 m is 30 px a floor: 3, 34, 65 px;
// with no penalty the score is hazen's p75 of 3, 4, 5.
TEST_P(PenaltyTest, ScoresFollowThePenalty) {
    // Here --score is given twice and both scores must appear: the second adds to the first and
    // does not replace it.
    std::vector<std::string> args = {"run.txt", "--floors", "floors.txt", "--score", "ipin", "--score",
                                     "mean-penalised"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Without --stats the score lines are the whole output.
    EXPECT_EQ(run.out, std::string(GetParam().ipin) + GetParam().mean);
}

// At 2 px to the metre the default gives 34 + 0.75 * 31 = 57.25 px, or 28.625 m, and a mean of (3
// + 34 + 65) / 3 = 34 px. Five metres and 10 px are the same penalty, so the two middle cases
// expect the same lines. A penalty of 0 is valid and differs from none given; its case has no
// scale, so the metres are missing from its lines.
INSTANTIATE_TEST_SUITE_P(
    Penalties, PenaltyTest,
    ::testing::Values(
        PenaltyCase{"DefaultFifteenMetres",
                    {"--pixels-per-metre", "2"},
                    "score_ipin                   57.250 px        28.625 m\n",
                    "score_mean_penalised         34.000 px        17.000 m\n"},
        PenaltyCase{"MetresGiven",
                    {"--pixels-per-metre", "2", "--floor-penalty", "5"},
                    "score_ipin                   22.250 px        11.125 m\n",
                    "score_mean_penalised         14.000 px         7.000 m\n"},
        PenaltyCase{"PixelsGivenWithScale",
                    {"--pixels-per-metre", "2", "--floor-penalty-px", "10"},
                    "score_ipin                   22.250 px        11.125 m\n",
                    "score_mean_penalised         14.000 px         7.000 m\n"},
        PenaltyCase{"NoPenalty",
                    {"--floor-penalty-px", "0"},
                    "score_ipin                    4.750 px\n",
                    "score_mean_penalised          4.000 px\n"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FloorsTest, WithoutScaleOrPixelPenaltyOnlyFloorHitIsGiven) {
    const ToolRun run = RunTool({"run.txt", "--floors", "floors.txt", "--stats", "--stats-json", "f.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Taken from the max line to the end of the output, so nothing may follow floor_hit, neither
    // penalised figures nor scores.
    EXPECT_EQ(run.out.substr(run.out.find("max")),
              "max                5.000 px\n"
              "floor_hit          0.333\n");
    EXPECT_EQ(run.out.find("pen_"), std::string::npos) << run.out;
    const auto doc = nlohmann::json::parse(ReadFile("f.json"));
    EXPECT_DOUBLE_EQ(doc["files"][0]["figures"]["floor_hit"].get<double>(), 1.0 / 3);
    // The JSON keeps the keys with null where the lines leave the figures out. A reader can thus
    // tell a figure that could not be computed from one of value 0.
    EXPECT_TRUE(doc["files"][0]["figures"]["pen_mean"].is_null());
    EXPECT_TRUE(doc["files"][0]["floor_penalty"].is_null());
}

// Five metres at 2 px to the metre are 10 px a floor. Row 3 is two floors off: 5 + 2 * 10 = 25 px,
// or 12.5 m. The plain distance columns stay free of the penalty.
TEST_F(FloorsTest, RowsCsvGainsTheFloorsAndThePenalisedDistances) {
    const ToolRun run = RunTool({"run.txt", "--floors", "floors.txt", "--pixels-per-metre", "2", "--floor-penalty",
                                 "5", "--rows-csv", "rows.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile("rows.csv"),
              "row,x1,y1,x2,y2,distance_px,distance_m,floor_true,floor_est,pen_distance_px,pen_distance_m\n"
              "1,0,0,3,0,3.000,1.500,0,0,3.000,1.500\n"
              "2,0,0,4,0,4.000,2.000,0,1,14.000,7.000\n"
              "3,0,0,5,0,5.000,2.500,1,3,25.000,12.500\n");
}

// Lines of fewer than two fields are skipped; lines past the rows are
// ignored with a warning; the floors pair with the rows before the end row.
TEST_F(FloorsTest, UsableLinesPairWithTheRowsThatCount) {
    // The row that begins with -1 ends the table, so neither it nor the row after it counts, and
    // three rows are left to pair.
    WriteFile("run.txt", kRun + "-1 0 0 0\n0 0 9 9\n");
    // The usable lines are "0 0", "0,1" and the one with a tab and an extra field, the same pairs
    // as in kFloors. The empty line and the lone 7 take no row with them; if they did, the later
    // floors would slip by one. "5 5" is a fourth usable line and causes the warning.
    WriteFile("floors.txt", "\n0 0\n7\n0,1\n  1\t3 extra\n5 5\n");
    const ToolRun run = RunTool({"run.txt", "--floors", "floors.txt", "--floor-penalty-px", "10", "--score", "ipin"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "score_ipin         22.250 px\n");
    EXPECT_EQ(run.err,
              "quivale-plot: warning: floors file 'floors.txt' has more usable lines than the 3 rows; the rest are "
              "ignored\n");
}

TEST_F(FloorsTest, EachResultsFileTakesItsOwnFloorsInOrder) {
    WriteFile("other.txt", RowsOfErrors({1, 1}));
    WriteFile("same.txt", "4 4\n4 4\n");
    // The n-th --floors belongs to the n-th results file. In the other order same.txt would have
    // two lines for the three rows of run.txt, and the run would fail.
    const ToolRun run = RunTool({"run.txt", "other.txt", "--floors", "floors.txt", "--floors", "same.txt",
                                 "--table-csv", "-", "--floor-penalty-px", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\nrun.txt,px,3,4,4,"), std::string::npos) << run.out;
    // floor_hit is followed by the penalised mean and median. The table gives the number in full
    // where the lines round it to 0.333.
    EXPECT_NE(run.out.find(",0.3333333333333333,14,14,"), std::string::npos) << run.out;
    // Both floors of other.txt are right, so the penalty of 10 px adds nothing to its errors of 1.
    EXPECT_NE(run.out.find("\nother.txt,px,2,1,1,1,1,1,0,0,1,0,1,0,0,0,0,0,0,1,1,1,1,1,1,0,0\n"), std::string::npos)
        << run.out;
}

class FloorsFailureTest : public FloorsTest, public ::testing::WithParamInterface<ToolFailure> {
protected:
    void SetUp() override {
        // The base files come first: most cases read run.txt, and without it they would fail for
        // another reason than the one expected.
        FloorsTest::SetUp();
        WriteFile("short.txt", "0 0\n0 0\n");
        WriteFile("decimal.txt", "0 0\n1.5 1\n0 0\n");
        WriteFile("word.txt", "0 0\n\n0 first\n");
        // 2147483648 is 2^31, one more than a signed 32-bit integer holds.
        WriteFile("huge.txt", "0 0\n2147483648 0\n0 0\n");
        // Both floors fit 32 bits, but they are 4294967295 apart, which does not. Times a penalty
        // of 1e308 the error exceeds the largest double, about 1.8e308.
        WriteFile("far.txt", "0 0\n-2147483648 2147483647\n0 0\n");
        // An existing output with known contents, named by the cases that fail on their input
        // data, so that a write before the failure would show.
        WriteFile("old.csv", "what was there");
    }
};

TEST_P(FloorsFailureTest, SaysWhyAndWritesNothing) { ExpectFailure(GetParam(), dir.Path()); }

const std::vector<std::string> kWithFloors = {"run.txt", "--floors", "floors.txt"};

// Puts the options of a case after the usual run and floors files. A case about missing or
// different floors spells out its whole command instead, and one that passes --floors here gives
// it a second time.
std::vector<std::string> Args(std::vector<std::string> more) {
    std::vector<std::string> args = kWithFloors;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// In these cases exit code 2 stands for a command line that is refused and 1 for a file that
// cannot be used. The unknown score comes after a valid one, so the whole list has to be checked.
// /dev/zero delivers bytes without end and no newline, so only a limit on the bytes read can stop
// that case.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorsFailureTest,
    ::testing::Values(
        ToolFailure{"BothPenalties", Args({"--stats", "--floor-penalty", "3", "--floor-penalty-px", "3",
                                           "--pixels-per-metre", "2"}),
                    2, "--floor-penalty and --floor-penalty-px both give the penalty"},
        ToolFailure{"MetresWithoutScale", Args({"--stats", "--floor-penalty", "15"}), 2,
                    "--floor-penalty is in metres and needs a scale"},
        ToolFailure{"ScoreWithoutPenalty", Args({"--score", "ipin"}), 2, "--score needs the floor penalty in pixels"},
        ToolFailure{"ScoreWithoutFloors", {"run.txt", "--score", "ipin", "--pixels-per-metre", "2"}, 2,
                    "--score needs floors"},
        ToolFailure{"PenaltyWithoutFloors", {"run.txt", "--stats", "--floor-penalty-px", "2"}, 2,
                    "--floor-penalty-px needs floors"},
        ToolFailure{"UnknownScore", Args({"--score", "ipin,rmse", "--floor-penalty-px", "1"}), 2,
                    "--score: unknown score 'rmse'"},
        ToolFailure{"NegativePenalty", Args({"--stats", "--floor-penalty-px", "-1"}), 2,
                    "--floor-penalty-px: '-1' is not a number of 0 or more"},
        ToolFailure{"PenaltyNotANumber", Args({"--stats", "--floor-penalty", "15m", "--pixels-per-metre", "2"}), 2,
                    "--floor-penalty: '15m'"},
        ToolFailure{"FloorsForTooFewFiles", {"run.txt", "run.txt", "--floors", "floors.txt", "--stats"}, 2,
                    "--floors given 1 time for 2 results files"},
        ToolFailure{"FloorsForTooManyFiles", Args({"--floors", "floors.txt", "--stats"}), 2,
                    "--floors given 2 times for 1 results file"},
        ToolFailure{"FloorsIsAnOutput", Args({"--rows-csv", "floors.txt"}), 2, "is the input file 'floors.txt'"},
        ToolFailure{"MissingFloors", {"run.txt", "--floors", "none.txt", "--stats"}, 1,
                    "cannot read floors file 'none.txt': No such file or directory"},
        ToolFailure{"TooFewLines", {"run.txt", "--floors", "short.txt", "--rows-csv", "old.csv"}, 1,
                    "floors file 'short.txt' has 2 usable lines for 3 rows"},
        ToolFailure{"DecimalFloor", {"run.txt", "--floors", "decimal.txt", "--rows-csv", "old.csv"}, 1,
                    "floors file 'decimal.txt' line 2: '1.5' is not an integer floor"},
        ToolFailure{"WordFloor", {"run.txt", "--floors", "word.txt", "--stats"}, 1,
                    "floors file 'word.txt' line 3: 'first' is not an integer floor"},
        ToolFailure{"FloorBeyond32Bits", {"run.txt", "--floors", "huge.txt", "--stats"}, 1,
                    "floors file 'huge.txt' line 2: '2147483648'"},
        ToolFailure{"PenalisedErrorBeyondTheDoubles",
                    {"run.txt", "--floors", "far.txt", "--floor-penalty-px", "1e308", "--rows-csv", "old.csv"}, 1,
                    "results file 'run.txt' row 2: the penalised error is not a finite number"},
        ToolFailure{"FloorsThatNeverEnd", {"run.txt", "--floors", "/dev/zero", "--stats"}, 1,
                    "cannot read floors file '/dev/zero': 64 MiB went by without a usable line"}),
    CaseNamed());

}  // namespace
