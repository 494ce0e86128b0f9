// Where quivale-plot's outputs go: "-" is standard output for every output
// option, and a name that leads to a device, a descriptor or nowhere yet is
// written through, never replaced. The tool is run as a program.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/plot/output_table.h"
#include "plot_cases.h"
#include "plot_tool_run.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {


const char* const kResults = "40 60 70 90\n120 150 100 180\n250 300 290 280\n";

// lstat looks at the name itself, so for a link this is the link's own inode. A name that is not
// there gives 0; take the first reading only after the file was made, or two failures would
// compare as equal.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A missing name is no link either, so a true result also says that the name still exists.
bool IsLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A directory lists its entries in no fixed order; sorting makes two listings comparable.
std::vector<std::string> SortedFolder(const std::string& path) {
    std::vector<std::string> names = ListFolder(path);
    std::sort(names.begin(), names.end());
    return names;
}

// Tests use bare file names and then look in dir.Path(), so they depend on the working directory
// being that folder as long as the member lives.
class PlotOutputsTest : public ::testing::Test {
protected:
    void SetUp() override { WriteFile("results.txt", kResults); }
    // What the option writes into a file of its own.
    std::string IntoFile(const std::string& results, const std::string& option) {
        // Gives the reference that the other ways of writing are compared with. The file is
        // removed again so that a folder listing taken afterwards does not show it. EXPECT is used
        // because ASSERT returns without a value and cannot stand in a function that returns a
        // string.
        const ToolRun run = RunTool({results, option, "by-name"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::string content = ReadFile("by-name");
        unlink("by-name");
        return content;
    }
    TempDir dir;
};

struct DashCase {
    const char* name;
    const char* results;  // the results file's name
    const char* option;
};

void PrintTo(const DashCase& c, std::ostream* os) { *os << c.name; }

// PlotOutputsTest already is a ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class DashTest : public PlotOutputsTest, public ::testing::WithParamInterface<DashCase> {};

TEST_P(DashTest, WritesToStandardOutputWhatTheFileWouldHold) {
    const DashCase& c = GetParam();
    // For the cases named "-" this makes a real file of that name: as an input the dash is an
    // ordinary file name, as an output it means standard output. The listing below must come after
    // this line, or the input itself would count as a new file.
    WriteFile(c.results, kResults);
    const auto before = SortedFolder(dir.Path());
    const ToolRun run = RunTool({c.results, c.option, "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(run.out.empty());
    // IntoFile runs the tool a second time with the same input, so this also needs the output to
    // be the same from run to run.
    EXPECT_EQ(run.out, IntoFile(c.results, c.option));
    EXPECT_EQ(SortedFolder(dir.Path()), before) << "a file was made or left";
    // Guards the cases where input and output are both spelled "-": the results must not be
    // overwritten.
    EXPECT_EQ(ReadFile(c.results), kResults);
}

INSTANTIATE_TEST_SUITE_P(Options, DashTest,
                         ::testing::Values(DashCase{"Picture", "results.txt", "-o"},
                                           DashCase{"Rows", "results.txt", "--rows-csv"},
                                           DashCase{"PictureOfResultsNamedDash", "-", "--output"},
                                           DashCase{"RowsOfResultsNamedDash", "-", "--rows-csv"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PlotOutputsTest, RowsAndFiguresShareStandardOutputInThatOrder) {
    const ToolRun figures = RunTool({"results.txt", "--stats"});
    const ToolRun run = RunTool({"results.txt", "--rows-csv", "-", "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The expected text is joined from two separate runs, so it pins the order and also that
    // nothing, not even a blank line, comes between the rows and the figures.
    EXPECT_EQ(run.out, IntoFile("results.txt", "--rows-csv") + figures.out);
}

// The message is kept without the program name before it and the hint after it; the test adds both
// and compares the whole of standard error.
struct ClashCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }

class DashClashTest : public PlotOutputsTest, public ::testing::WithParamInterface<ClashCase> {};

TEST_P(DashClashTest, IsAUsageErrorThatWritesNothing) {
    const ToolRun run = RunTool(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("quivale-plot: ") + GetParam().message +
                           "\nTry 'quivale-plot --help' for more information.\n");
    // Exit code 2 has to come before any output is opened, so the folder still holds the input
    // alone.
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"results.txt"});
}

// A name of descriptor 1 is standard output, under the rules of "-".
INSTANTIATE_TEST_SUITE_P(
    Options, DashClashTest,
    ::testing::Values(ClashCase{"PictureAndRows",
                                {"results.txt", "-o", "-", "--rows-csv", "-"},
                                "the picture and the rows cannot both go to standard output ('-')"},
                      ClashCase{"PictureAndFigures",
                                {"results.txt", "--stats", "--output=-"},
                                "the picture and the figures cannot both go to standard output ('-')"},
                      ClashCase{"TableByDescriptorNameAndFigures",
                                {"results.txt", "--stats", "--table-csv", "/proc/self/fd/1"},
                                "the table and the figures cannot both go to standard output ('-')"},
                      ClashCase{"DashAndDescriptorName",
                                {"results.txt", "-o", "-", "--rows-csv", "/proc/thread-self/fd/1"},
                                "the picture and the rows cannot both go to standard output ('-')"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PlotOutputsTest, FailingStandardOutputSaysWhy) {
    // /dev/full opens normally and refuses every write for lack of space, so the failure appears
    // while writing. It is a failed run, exit code 1, not a usage error.
    const ToolRun run = RunTool({"results.txt", "-o", "-"}, ">/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quivale-plot: cannot write to standard output: No space left on device\n");
}

// A link of our own to the tool's descriptor 1, never the machine's /dev/stdout.
TEST_F(PlotOutputsTest, LinkToStandardOutputWritesTheFileBehindIt) {
    // /proc/self is resolved by the process that opens the link, so it leads to the tool's
    // standard output and not to that of the test.
    ASSERT_EQ(symlink("/proc/self/fd/1", "so"), 0);
    WriteFile("out.csv", "what was there before, longer than the rows are");
    // The shell's redirection empties out.csv but keeps its inode. A different inode afterwards
    // would mean that a new file had been moved over the name.
    const ino_t inode = InodeOf("out.csv");
    const ToolRun run = RunTool({"results.txt", "--rows-csv", "so"}, ">out.csv");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(InodeOf("out.csv"), inode) << "standard output's file was replaced";
    EXPECT_EQ(ReadFile("out.csv"), IntoFile("results.txt", "--rows-csv"));
    EXPECT_TRUE(IsLink("so"));
    EXPECT_EQ(SortedFolder(dir.Path()), (std::vector<std::string>{"out.csv", "results.txt", "so"}));
}

TEST_F(PlotOutputsTest, LinkToStandardOutputWritesIntoThePipe) {
    ASSERT_EQ(symlink("/proc/self/fd/1", "so"), 0);
    // The same link without a redirection: the picture must arrive in the captured output, and the
    // link must not be turned into a regular file.
    const ToolRun run = RunTool({"results.txt", "-o", "so"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, IntoFile("results.txt", "-o"));
    EXPECT_TRUE(IsLink("so"));
    EXPECT_EQ(SortedFolder(dir.Path()), (std::vector<std::string>{"results.txt", "so"}));
}

TEST_F(PlotOutputsTest, DanglingLinkGetsItsFileMade) {
    // The target does not exist yet. Creating it through the link is expected; replacing the link
    // by the picture would leave made.png missing and fail both checks below.
    ASSERT_EQ(symlink("made.png", "picture"), 0);
    const ToolRun run = RunTool({"results.txt", "-o", "picture"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(IsLink("picture"));
    EXPECT_EQ(ReadFile("made.png"), IntoFile("results.txt", "-o"));
    EXPECT_EQ(SortedFolder(dir.Path()), (std::vector<std::string>{"made.png", "picture", "results.txt"}));
}

// A hard-linked output is written in place; past the file size limit (one
// block of 512 bytes, far less than the picture) nothing of it is touched.
TEST_F(PlotOutputsTest, OutputWrittenInPlaceSurvivesTheFileSizeLimit) {
    WriteFile("plot.png", "the previous picture");
    ASSERT_EQ(link("plot.png", "twin.png"), 0);
    // An ignored signal stays ignored across exec, so the tool gets the error "File too large"
    // from its call. Without the trap SIGXFSZ would end it before it could report anything.
    const ToolRun run = RunTool({"results.txt", "-o", "plot.png"}, "", "trap '' XFSZ; ulimit -f 1;");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quivale-plot: cannot write 'plot.png': File too large\n");
    EXPECT_EQ(ReadFile("plot.png"), "the previous picture");
    EXPECT_EQ(ReadFile("twin.png"), "the previous picture");
    EXPECT_EQ(SortedFolder(dir.Path()), (std::vector<std::string>{"plot.png", "results.txt", "twin.png"}));
}

// Every row of the outputs table is an option the tool takes, documents and
// checks as the others: a new row gets these by being a row.
class OutputRowTest : public PlotOutputsTest, public ::testing::WithParamInterface<const OutputRow*> {
protected:
    const OutputRow& Row() const { return *GetParam(); }
    std::string Option() const { return std::string("--") + Row().option; }
    // A name the row takes: a chart's says its format.
    std::string FileName() const { return Row().kind == OutputKind::Chart ? "out.png" : "out"; }
};

std::vector<const OutputRow*> OutputRows() {
    std::vector<const OutputRow*> rows;
    for (const OutputRow& row : kOutputTable) rows.push_back(&row);
    return rows;
}

// A line of --help and a row of the README's table of options.
TEST_P(OutputRowTest, IsInTheHelpAndTheReadme) {
    const std::string shortOption = Row().shortOption ? std::string{'-', Row().shortOption, ',', ' '} : "";
    const std::string usage = shortOption + Option() + " " + Row().valueName;
    EXPECT_NE(RunTool({"--help"}).out.find(usage + " "), std::string::npos) << usage;
    EXPECT_NE(ReadFile(QUIVALE_SOURCE_DIR "/README.md").find("\n| `" + usage + "` | "), std::string::npos) << usage;
}

// A chart is drawn into as many files as it is given, each in its name's
// format, and each the chart it is alone; any other output is written once.
TEST_P(OutputRowTest, GivenTwiceIsRefusedUnlessAChart) {
    if (Row().kind != OutputKind::Chart) {
        ExpectFailure({"", {"results.txt", Option(), "a" + FileName(), Option(), "b" + FileName()}, 2,
                       Option() + " given more than once"},
                      dir.Path());
        return;
    }
    const ToolRun run = RunTool({"results.txt", Option(), "a.svg", Option(), "b.PDF", Option(), "c.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile("a.svg").substr(0, 5), "<?xml");
    EXPECT_EQ(ReadFile("b.PDF").substr(0, 5), "%PDF-");
    ASSERT_EQ(RunTool({"results.txt", Option(), "alone.png"}).exitCode, 0);
    EXPECT_EQ(ReadFile("c.png"), ReadFile("alone.png"));
    ExpectFailure({"", {"results.txt", Option(), "a.svg", Option(), "a.svg"}, 2, "'a.svg'"}, dir.Path());
}

// On standard output it is what its file holds; it precedes the figures
// there only when its row says so, and is refused with them otherwise.
TEST_P(OutputRowTest, OnStandardOutputHoldsWhatItsFileWouldAndSharesItAsItsRowSays) {
    const ToolRun alone = RunTool({"results.txt", Option(), "-"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    ASSERT_EQ(RunTool({"results.txt", Option(), FileName()}).exitCode, 0);
    // The JSON's provenance names the output as given: "-" there.
    std::string inFile = ReadFile(FileName());
    if (const auto given = inFile.find("\"" + FileName() + "\""); given != std::string::npos)
        inFile.replace(given, FileName().size() + 2, "\"-\"");
    EXPECT_EQ(alone.out, inFile);
    unlink(FileName().c_str());
    const ToolRun withFigures = RunTool({"results.txt", Option(), "-", "--stats"});
    if (Row().traits & kBeforeFigures) {
        EXPECT_EQ(withFigures.out, alone.out + RunTool({"results.txt", "--stats"}).out);
    } else {
        ExpectFailure({"", {"results.txt", Option(), "-", "--stats"}, 2,
                       std::string(Row().what) + " and the figures cannot both go to standard output ('-')"},
                      dir.Path());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OutputRowTest, ::testing::ValuesIn(OutputRows()), [](const auto& row) {
    std::string name = row.param->option;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// A name of one of the tool's own descriptors is written through it, as "-"
// is: where the descriptor appends, after what the file held.
struct DescriptorCase {
    const char* name;
    const char* output;
    const char* link;  // made first as a link to `target`, when not nullptr
    const char* target;
    const char* redirect;
};

void PrintTo(const DescriptorCase& c, std::ostream* os) { *os << c.name; }

class DescriptorOutputTest : public PlotOutputsTest, public ::testing::WithParamInterface<DescriptorCase> {};

TEST_P(DescriptorOutputTest, AppendsWhereTheDescriptorAppends) {
    const DescriptorCase& c = GetParam();
    ASSERT_EQ(mkdir("out", 0755), 0);
    if (c.link != nullptr) {
        ASSERT_EQ(symlink(c.target, c.link), 0);
    }
    const std::string earlier = "an earlier line of the log\n";
    WriteFile("log.txt", earlier);
    const ino_t inode = InodeOf("log.txt");
    const ToolRun run = RunTool({"results.txt", "--rows-csv", c.output}, c.redirect);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(InodeOf("log.txt"), inode);
    EXPECT_EQ(ReadFile("log.txt"), earlier + IntoFile("results.txt", "--rows-csv"));
    if (c.link != nullptr) {
        EXPECT_TRUE(IsLink(c.link));
    }
    EXPECT_EQ(ListFolder("out").size(), c.link != nullptr ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DescriptorOutputTest,
    ::testing::Values(DescriptorCase{"LinkToStandardOutput", "out/so", "out/so", "/proc/self/fd/1", ">>log.txt"},
                      DescriptorCase{"DescriptorThree", "/proc/self/fd/3", nullptr, nullptr, "3>>log.txt"},
                      DescriptorCase{"LinkToStandardError", "out/se", "out/se", "/proc/thread-self/fd/2", "2>>log.txt"}),
    [](const auto& row) { return std::string(row.param.name); });

// Every output is opened and written whole to its temporary file (or its
// room reserved) before the first takes its place: a run that fails on any
// output leaves every existing one as it was. The file size limit (one
// block) is left to end the process with SIGXFSZ, as a shell's ulimit does.
struct WholeRunCase {
    const char* name;
    std::vector<std::string> args;
    const char* setup;
    const char* message;
};

void PrintTo(const WholeRunCase& c, std::ostream* os) { *os << c.name; }

class FailedRunTest : public PlotOutputsTest, public ::testing::WithParamInterface<WholeRunCase> {};

TEST_P(FailedRunTest, LeavesEveryOutputAsItWas) {
    const WholeRunCase& c = GetParam();
    WriteFile("plan.yaml", "resolution: 0.05\norigin: [0, 0, 0]\n");
    WriteFile("walk.csv", "x_true,y_true,x_est,y_est,floor_true,floor_est\n1,2,1.5,2,0,0\n");
    for (const char* name : {"out.png", "s.json", "r.csv", "c.png", "r.txt"}) WriteFile(name, "old " + std::string(name));
    const auto before = FolderContent(dir.Path());
    const ToolRun run = RunTool(c.args, "", c.setup);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string("quivale-plot: ") + c.message + "\n");
    EXPECT_EQ(FolderContent(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, FailedRunTest,
    ::testing::Values(
        WholeRunCase{"TableInAMissingFolder",
                     {"results.txt", "-o", "out.png", "--stats-json", "s.json", "--table-csv", "nodir/t.csv"},
                     "",
                     "cannot create 'nodir/t.csv': No such file or directory"},
        WholeRunCase{"ChartPastTheFileSizeLimit",
                     {"results.txt", "--rows-csv", "r.csv", "--stats-json", "s.json", "--cdf", "c.png"},
                     "ulimit -f 1;",
                     "cannot write 'c.png': File too large"},
        WholeRunCase{"ConvertedFloorsInAMissingFolder",
                     {"convert", "--frame", "plan.yaml", "walk.csv", "-o", "r.txt", "--floors-out", "nodir/f.txt"},
                     "",
                     "cannot create 'nodir/f.txt': No such file or directory"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

namespace {

// The plotter is built without the toolkit: it links none of it, and a
// display that is set but not there changes nothing.
TEST(PlotTool, NeedsNoToolkitAndNoDisplay) {
    // ldd also lists what the libraries themselves need, so an indirect dependency on the toolkit
    // is caught as well.
    const ProgramRun libraries = RunProgram({"/usr/bin/ldd", QUIVALE_PLOT_EXE});
    ASSERT_EQ(libraries.exitCode, 0) << libraries.err;
    EXPECT_EQ(libraries.out.find("libQt"), std::string::npos) << libraries.out;
    TempDir dir;
    WriteFile("results.txt", "0 0 3 4\n");
    const ProgramRun run = RunProgram({QUIVALE_PLOT_EXE, "results.txt", "--stats"}, {{"DISPLAY", ":97"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

}  // namespace
