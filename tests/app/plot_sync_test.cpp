// What quivale-plot writes can always be made again from its inputs: it
// syncs its outputs to disk only with --sync. Run in this process, where
// support/sync_record sees which files fsync and fdatasync were asked to sync.
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/plot/plot_options.h"
#include "app/plot/plot_run.h"
#include "support/case_name.h"
#include "support/sync_record.h"
#include "support/temp_dir.h"

namespace {

// Runs the tool's parser and runners inside the test process and compares the files synced with
// those the case names. Each case goes through two tests: as given, where the set must stay empty,
// and with --sync added, where it must hold the outputs and the current folder. The record is
// shared by the whole process, so Run empties it before each run.
struct SyncCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> outputs;  // synced with --sync
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class PlotSyncTest : public ::testing::TestWithParam<SyncCase> {
protected:
    void SetUp() override {
        WriteFile("results.txt", "40 60 70 90\n120 150 100 180\n");
        WriteFile("plan.yaml", "resolution: 0.05\norigin: [0, 0, 0]\n");
        WriteFile("walk.csv", "x_true,y_true,x_est,y_est,floor_true,floor_est\n1,2,1.5,2,0,1\n");
        WriteFile("old.png", "an earlier picture");
    }
    void Run(std::vector<std::string> args) {
        // The program name goes in before argv is filled, because argv points into these strings
        // and an insert would move them.
        args.insert(args.begin(), "quivale-plot");
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        const PlotCommand command = ParsePlotCommand(int(argv.size()), argv.data());
        // Emptied just before the run, so nothing from SetUp or parsing counts.
        SyncedFiles().clear();
        if (command.action == PlotAction::Convert) RunConvert(command.convert);
        else RunPlot(command.options);
    }
    TempDir dir;
};

TEST_P(PlotSyncTest, SyncsNothingUnlessAsked) {
    Run(GetParam().args);
    EXPECT_EQ(SyncedFiles(), std::set<FileId>{});
}

TEST_P(PlotSyncTest, SyncsEveryOutputAndItsFolderWithSync) {
    std::vector<std::string> args = GetParam().args;
    args.push_back("--sync");
    Run(args);
    // Looked up after the run, when the new outputs exist. Both outputs lie in one folder, which
    // adds a single entry.
    std::set<FileId> expected{FileIdOf(".")};
    for (const std::string& output : GetParam().outputs) expected.insert(FileIdOf(output));
    EXPECT_EQ(SyncedFiles(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PlotSyncTest,
    ::testing::Values(SyncCase{"PictureOverAnOldOneAndRows",
                               {"results.txt", "-o", "old.png", "--rows-csv", "rows.csv"},
                               {"old.png", "rows.csv"}},
                      SyncCase{"Convert",
                               {"convert", "--frame", "plan.yaml", "walk.csv", "-o", "walk.txt", "--floors-out", "f.txt"},
                               {"walk.txt", "f.txt"}}),
    CaseNamed());

}  // namespace
