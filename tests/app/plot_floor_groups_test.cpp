// --by floor: each true floor's figures are those of its rows alone, its
// floor_hit the floor's detection probability; the confusion table counts
// each pair of true and estimated floors.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "plot_cases.h"

namespace {

using Json = nlohmann::json;

// One run of five rows and the same rows split by hand into a pair of files for each true floor.
// The split files are the expected values, so a change to run.txt or floors.txt has to be repeated
// in them, in the same row order.
class FloorGroupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows 1, 3, 4 on floor 0 (one estimated on 1), rows 2, 5 on floor 2 (one on 0).
        WriteFile("run.txt", RowsOfErrors({4, 10, 6, 2, 30}));
        // The true floor comes first on a line, the estimated one second.
        WriteFile("floors.txt", "0 0\n2 2\n0 1\n0 0\n2 0\n");
        WriteFile("floor0.txt", RowsOfErrors({4, 6, 2}));
        WriteFile("floors0.txt", "0 0\n0 1\n0 0\n");
        WriteFile("floor2.txt", RowsOfErrors({10, 30}));
        WriteFile("floors2.txt", "2 2\n2 0\n");
    }
    TempDir dir;
};

TEST_F(FloorGroupsTest, EachFloorsFiguresAreThoseOfItsRowsAlone) {
    // Both kinds of run share these options, so their figures can be compared whole. With 100 px a
    // floor the penalised errors are 4, 106, 2 on floor 0 and 10, 230 on floor 2, whose miss is
    // two floors off.
    const std::vector<std::string> figures = {"--stats-all", "--floor-penalty-px", "100", "--stats-json", "-"};
    std::vector<std::string> args = {"run.txt", "--floors", "floors.txt", "--by", "floor"};
    args.insert(args.end(), figures.begin(), figures.end());
    const ToolRun run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json file = Json::parse(run.out)["files"][0];
    ASSERT_EQ(file["floors"].size(), 2u);
    const std::pair<const char*, const char*> alone[] = {{"floor0.txt", "floors0.txt"}, {"floor2.txt", "floors2.txt"}};
    for (std::size_t i = 0; i < 2; ++i) {
        std::vector<std::string> one = {alone[i].first, "--floors", alone[i].second};
        one.insert(one.end(), figures.begin(), figures.end());
        const Json expected = Json::parse(RunTool(one).out)["files"][0]["figures"];
        // Groups follow the true floor in ascending order. Floor 1 occurs only as an estimate and
        // gets no group.
        EXPECT_EQ(file["floors"][i]["floor"], i == 0 ? 0 : 2);
        // Compares the complete objects, exactly, so a figure added to the output later is covered
        // without a change here.
        EXPECT_EQ(file["floors"][i]["figures"], expected) << "floor " << file["floors"][i]["floor"];
    }
    // Rows 1 and 4 of floor 0's three are estimated right; on floor 2 it is row 2 of two.
    EXPECT_DOUBLE_EQ(file["floors"][0]["figures"]["floor_hit"].get<double>(), 2.0 / 3);
    EXPECT_DOUBLE_EQ(file["floors"][1]["figures"]["floor_hit"].get<double>(), 0.5);
    const Json expectedConfusion = Json::parse(R"([{"true": 0, "estimated": 0, "rows": 2},
        {"true": 0, "estimated": 1, "rows": 1}, {"true": 2, "estimated": 0, "rows": 1},
        {"true": 2, "estimated": 2, "rows": 1}])");
    // Pairs are sorted by true floor, then by estimate, and a pair that never occurs, such as 0
    // and 2, is left out. The counts add up to the five rows.
    EXPECT_EQ(file["floor_confusion"], expectedConfusion);
}

TEST_F(FloorGroupsTest, LinesTableAndConfusionCsvGiveEachFloor) {
    const ToolRun lines = RunTool({"run.txt", "--floors", "floors.txt", "--by", "floor", "--stats"});
    ASSERT_EQ(lines.exitCode, 0) << lines.err;
    // The heading and the row count are matched as one text, so a count printed under the wrong
    // floor fails.
    EXPECT_NE(lines.out.find("\n-- floor 0\nrows                   3\n"), std::string::npos) << lines.out;
    EXPECT_NE(lines.out.find("\n-- floor 2\nrows                   2\n"), std::string::npos) << lines.out;
    const ToolRun table = RunTool({"run.txt", "--floors", "floors.txt", "--by", "floor", "--table-csv", "-"});
    // The floor column comes second, right after the name; the length 20 is that of the expected
    // text.
    EXPECT_EQ(table.out.substr(0, 20), "name,floor,unit,rows");
    EXPECT_NE(table.out.find("\nrun.txt,0,px,3,"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\nrun.txt,2,px,2,"), std::string::npos) << table.out;
    // The confusion table needs floors but not --by floor.
    const ToolRun confusion = RunTool({"run.txt", "--floors", "floors.txt", "--confusion-csv", "-"});
    EXPECT_EQ(confusion.out, "true_floor,estimated_floor,rows\n0,0,2\n0,1,1\n2,0,1\n2,2,1\n");
}

// A results file has no columns of its own to group by (points files: plot_points_columns_test).
TEST_F(FloorGroupsTest, ByNeedsFloorsAndAResultsFileTakesFloorOnly) {
    ExpectFailure({"", {"run.txt", "--by", "floor", "--stats"}, 2, "--by floor needs floors"}, dir.Path());
    // Floors are given here, so the column name is the only thing wrong.
    ExpectFailure({"", {"run.txt", "--floors", "floors.txt", "--by", "track", "--stats"}, 2,
                   "--by track groups the rows of points files by their column track, and 'run.txt' is a results file"},
                  dir.Path());
}

}  // namespace
