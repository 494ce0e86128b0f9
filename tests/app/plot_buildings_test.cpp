// --buildings: the floors file's third and fourth columns are the buildings;
// building_hit, and --building-penalty (50 m unless given) added to the
// penalised error of a row in the wrong building.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plot_cases.h"

namespace {

class BuildingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("run.txt", RowsOfErrors({5, 10, 1, 2}));
        // Row 2 in the wrong building, row 3 on the wrong floor.
        WriteFile("floors.txt", "1 1 5 5\n1 1 5 6\n1 2 5 5\n1 1 5 5\n");
    }
    TempDir dir;
};

// At 1 px a metre: 15 per floor, 50 per building (or 20 as given):
// 5, 10 + 50, 1 + 15, 2 -> mean 20.75; with 20: 5, 30, 16, 2 -> 13.25.
TEST_F(BuildingsTest, AWrongBuildingAddsItsPenaltyAndBuildingHitCountsTheRight) {
    const ToolRun run = RunTool({"run.txt", "--floors", "floors.txt", "--buildings", "--pixels-per-metre", "1",
                                 "--table-csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string header = run.out.substr(0, run.out.find('\n'));
    EXPECT_NE(header.find(",floor_hit,building_hit,"), std::string::npos) << header;
    EXPECT_NE(run.out.find(",0.75,0.75,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(",20.75,"), std::string::npos) << run.out;  // pen_mean
    const ToolRun given = RunTool({"run.txt", "--floors", "floors.txt", "--buildings", "--building-penalty", "20",
                                   "--pixels-per-metre", "1", "--score", "mean-penalised"});
    EXPECT_NE(given.out.find("13.250 px"), std::string::npos) << given.out;
    // Without --buildings the columns are ignored, as ever.
    const ToolRun plain = RunTool({"run.txt", "--floors", "floors.txt", "--pixels-per-metre", "1", "--score",
                                   "mean-penalised"});
    EXPECT_NE(plain.out.find("8.250 px"), std::string::npos) << plain.out;  // 5, 10, 16, 2
}

TEST_F(BuildingsTest, OptionsAndFilesThatCannotGiveBuildingsAreRefused) {
    WriteFile("short.txt", "1 1\n1 1\n1 1\n1 1\n");
    ExpectFailure({"", {"run.txt", "--floors", "short.txt", "--buildings", "--stats"}, 1,
                   "floors file 'short.txt' line 1: no third and fourth field"},
                  dir.Path());
    ExpectFailure({"", {"run.txt", "--buildings", "--stats"}, 2, "--buildings reads the floors files"}, dir.Path());
    ExpectFailure({"", {"run.txt", "--floors", "floors.txt", "--building-penalty", "9", "--stats"}, 2,
                   "--building-penalty needs --buildings"},
                  dir.Path());
}

}  // namespace
