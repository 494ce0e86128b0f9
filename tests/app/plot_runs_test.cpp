// Several results files in one run of quivale-plot: a block of figures per
// file, a table row per file, a plot per file in a folder, one CSV of every
// row; and the rules that keep the outputs apart.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plot_cases.h"
#include "support/readme_options.h"

namespace {

// RunsFailureTest builds on these files, so a change to them reaches the refused runs as well.
class RunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two errors are 42.426 and 36.056 pixels long, which the tests of rows and scores
        // below rely on.
        WriteFile("a.txt", "40 60 70 90\n120 150 100 180\n");
        WriteFile("b.txt", RowsOfErrors({1, 2, 4, 7}));
        // A row that does not count, which makes c.txt a readable file with 0 rows.
        WriteFile("c.txt", "-1 0 0 0\n");
        ASSERT_EQ(mkdir("out", 0755), 0);
    }
    // The options are taken by value because the file name is put in front of them. The exit code
    // is checked with EXPECT, since ASSERT cannot be used in a function that returns a value.
    std::string Alone(const std::string& file, std::vector<std::string> args) {
        args.insert(args.begin(), file);
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }
    TempDir dir;
};

// Each block is what the file alone gives, under a line naming it.
TEST_F(RunsTest, StatsPrintOneBlockPerFile) {
    const std::vector<std::string> options = {"--stats", "--pixels-per-metre", "3"};
    std::vector<std::string> args = {"a.txt", "b.txt", "c.txt"};
    args.insert(args.end(), options.begin(), options.end());
    const ToolRun run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each block ends with its own newline, so the "\n" before the next "==" makes an empty line
    // between blocks, and none follows the last.
    EXPECT_EQ(run.out, "== a.txt\n" + Alone("a.txt", options) + "\n== b.txt\n" + Alone("b.txt", options) +
                           "\n== c.txt\n" + Alone("c.txt", options));
    // Pins down what a file without rows prints, its count alone. The comparison above would also
    // hold if both runs printed something else.
    EXPECT_EQ(Alone("c.txt", options), "rows                0\n");
}

TEST_F(RunsTest, TableHasARowPerFileAndEmptyCellsWithoutRows) {
    WriteFile("d.txt", "0 0 3 4\n");
    const ToolRun run = RunTool({"b.txt", "c.txt", "d.txt", "--table-csv", "t.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // For b.txt's errors 1, 2, 4 and 7 the p90 lies at position 0.9 * 3 = 2.7 among the sorted
    // values, so it is 4 + 0.7 * 3 = 6.1. The covariance divides by n - 1: 21 / 3 = 7. The file
    // without rows keeps its line, with 0 rows and empty cells instead of zeros, while the single
    // row of d.txt has a covariance of 0.
    EXPECT_EQ(ReadFile("t.csv"),
              "name,unit,rows,mean,median,rmse,p90,max,iqr,mad,bias_x,bias_y,bias,cov_xx,cov_xy,cov_yy,ell95_a,ell95_b,"
              "ell95_deg\n"
              "b.txt,px,4,3.5,3,4.183300132670378,6.1,7,3,1.5,3.5,0,3.5,7,0,0,6.476129386427965,0,0\n"
              "c.txt,px,0,,,,,,,,,,,,,,,,\n"
              "d.txt,px,1,5,5,5,5,5,0,0,3,4,5,0,0,0,0,0,0\n");
}

// NAME.png in the folder, each the picture the file gives alone.
TEST_F(RunsTest, PlotsGoIntoTheFolderOneForEachFile) {
    ASSERT_EQ(mkdir("sub", 0755), 0);
    // A name with two dots in another folder: the picture drops the folder and only the last
    // ending, giving out/run.v2.png.
    WriteFile("sub/run.v2.txt", "10 10 50 50\n");
    const ToolRun run = RunTool({"a.txt", "sub/run.v2.txt", "-o", "out", "--hide", "numbers"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> made = ListFolder("out");
    // Sorted so that the comparison does not depend on the order in which the folder is listed.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"a.png", "run.v2.png"}));
    // The pictures are compared byte for byte, so the runs for one file must use the same options
    // as the run for both.
    ASSERT_EQ(RunTool({"a.txt", "-o", "alone-a.png", "--hide", "numbers"}).exitCode, 0);
    ASSERT_EQ(RunTool({"sub/run.v2.txt", "-o", "alone-b.png", "--hide", "numbers"}).exitCode, 0);
    EXPECT_EQ(ReadFile("out/a.png"), ReadFile("alone-a.png"));
    EXPECT_EQ(ReadFile("out/run.v2.png"), ReadFile("alone-b.png"));
}

// Row numbers start again at 1 for each file, so it takes the file column and the row number
// together to identify a row.
TEST_F(RunsTest, RowsCsvNamesTheFileOfEachRow) {
    const ToolRun run = RunTool({"a.txt", "b.txt", "--rows-csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "file,row,x1,y1,x2,y2,distance_px\n"
              "a.txt,1,40,60,70,90,42.426\n"
              "a.txt,2,120,150,100,180,36.056\n"
              "b.txt,1,0,0,1,0,1.000\n"
              "b.txt,2,0,0,2,0,2.000\n"
              "b.txt,3,0,0,4,0,4.000\n"
              "b.txt,4,0,0,7,0,7.000\n");
}

// The rows keep their right to come before the figures on standard output.
TEST_F(RunsTest, RowsAndScoresShareStandardOutput) {
    // One line for each row of a.txt. The second names two floors one apart and costs that row 10
    // pixels, so the mean is (42.426 + 46.056) / 2 = 44.241.
    WriteFile("floors.txt", "0 0\n0 1\n");
    const ToolRun run = RunTool({"a.txt", "--floors", "floors.txt", "--floor-penalty-px", "10", "--rows-csv", "-",
                                 "--score", "mean-penalised"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Takes everything from the last "score" to the end, so it also fails if anything is printed
    // after the score.
    EXPECT_EQ(run.out.substr(run.out.rfind("score")), "score_mean_penalised         44.241 px\n");
}

TEST_F(RunsTest, EveryOutputWrittenAtOnce) {
    // Only --stats prints to standard output here and every other output has its own file, so no
    // two of them compete for one place.
    const ToolRun run = RunTool({"a.txt", "b.txt", "-o", "out", "--rows-csv", "rows.csv", "--cdf", "cdf.svg",
                                 "--error-plot", "rows.pdf", "--stats-json", "f.json", "--table-csv", "t.csv",
                                 "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* file : {"out/a.png", "out/b.png", "rows.csv", "cdf.svg", "rows.pdf", "f.json", "t.csv"})
        EXPECT_FALSE(ReadFile(file).empty()) << file;
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // output begins with the first file's heading.
    EXPECT_EQ(run.out.rfind("== a.txt\n", 0), 0u);
}

class RunsFailureTest : public RunsTest, public ::testing::WithParamInterface<ToolFailure> {
protected:
    void SetUp() override {
        // The base makes a.txt, b.txt and the folder out, which the cases below name and the test
        // body lists.
        RunsTest::SetUp();
        // Earlier outputs that a refused run could overwrite: the cases give these names to -o,
        // --table-csv and --rows-csv.
        WriteFile("old.png", "the previous picture");
        WriteFile("old.csv", "the previous table");
        ASSERT_EQ(mkdir("x", 0755), 0);
        ASSERT_EQ(mkdir("y", 0755), 0);
        // Two files with one base name in different folders, which would both become a.png in the
        // output folder.
        WriteFile("x/a.txt", "1 1 2 2\n");
        WriteFile("y/a.txt", "1 1 2 2\n");
        // Sample points under a picture's name, placed just where b.txt would be drawn with -o x.
        WriteFile("x/b.png", "50,50\n");
        WriteFile("bad.txt", std::string(10, '\0'));
    }
};

TEST_P(RunsFailureTest, SaysWhyAndWritesNothing) {
    ExpectFailure(GetParam(), dir.Path());
    // Holds for the cases with a readable first file too: a.txt must leave no picture in out when
    // none.txt, named after it, cannot be read.
    EXPECT_TRUE(ListFolder(dir.File("out")).empty());
}

// Exit code 2 stands for a command line that contradicts itself or its files' places, 1 for a
// results file that cannot be read. SetUp makes no a.csv, yet SameStemOtherEnding expects 2, so
// the clash of names has to be found before the files are read. Some cases give just a part of the
// message, such as "is no folder".
INSTANTIATE_TEST_SUITE_P(
    Cases, RunsFailureTest,
    ::testing::Values(
        ToolFailure{"OnePictureForTwoFiles", {"a.txt", "b.txt", "-o", "old.png"}, 2,
                    "-o 'old.png' is no folder; with 2 results files -o names an existing folder"},
        ToolFailure{"PictureToStandardOutputForTwoFiles", {"a.txt", "b.txt", "-o", "-"}, 2, "is no folder"},
        ToolFailure{"MissingFolder", {"a.txt", "b.txt", "-o", "none"}, 2, "-o 'none' is no folder"},
        ToolFailure{"SameBaseName", {"x/a.txt", "b.txt", "y/a.txt", "-o", "out"}, 2,
                    "'x/a.txt' and 'y/a.txt' would both be drawn into 'out/a.png'"},
        ToolFailure{"SameStemOtherEnding", {"a.txt", "a.csv", "-o", "out"}, 2, "would both be drawn into 'out/a.png'"},
        ToolFailure{"PictureOverAnInput", {"a.txt", "b.txt", "-o", "x", "--samples", "x/b.png"}, 2,
                    "output 'x/b.png' is the input file 'x/b.png'"},
        ToolFailure{"TableOverAnInput", {"a.txt", "b.txt", "--table-csv", "b.txt"}, 2,
                    "output 'b.txt' is the input file 'b.txt'"},
        ToolFailure{"TableAndRowsInOneFile", {"a.txt", "--table-csv", "old.csv", "--rows-csv", "old.csv"}, 2,
                    "the rows and the table cannot both go to 'old.csv'"},
        ToolFailure{"TableAndPictureOnStandardOutput", {"a.txt", "--table-csv", "-", "-o", "-"}, 2,
                    "the picture and the table cannot both go to standard output ('-')"},
        ToolFailure{"TableAndScoresOnStandardOutput",
                    {"a.txt", "--floors", "a.txt", "--floor-penalty-px", "1", "--score", "ipin", "--table-csv", "-"},
                    2, "the table and the scores cannot both go to standard output ('-')"},
        ToolFailure{"EmptySecondName", {"a.txt", "", "--stats"}, 2, "the results file name is empty"},
        ToolFailure{"ThirdFileUnreadable", {"a.txt", "b.txt", "none.txt", "--table-csv", "old.csv"}, 1,
                    "cannot read results file 'none.txt': No such file or directory"},
        ToolFailure{"FolderOutputsNotWrittenWhenAFileFails", {"a.txt", "none.txt", "-o", "out"}, 1,
                    "cannot read results file 'none.txt'"}),
    CaseNamed());

}  // namespace

namespace {

// Every option of both commands, in --help and in the README.
TEST(PlotOptionsDocumented, EveryOptionIsInTheHelpAndTheReadme) {
    const ToolRun help = RunTool({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    // Both commands print one text, so searching the first help covers convert as well.
    EXPECT_EQ(RunTool({"convert", "--help"}).out, help.out);
    const std::string readme = ReadFile(QUIVALE_SOURCE_DIR "/README.md");
    // Kept by hand, so a new option has to be added here. It also holds words that are no options,
    // such as the percentile methods and score names, which the test below does not ask for by
    // name.
    for (const char* option :
         {"--output", "--samples", "--hide", "--map", "--frame", "--floors", "--stats", "--stats-all", "--percentiles",
          "--percentile-method", "--pixels-per-metre", "--floor-penalty", "--floor-penalty-px", "--score", "--by", "--buildings",
          "--rows-csv", "--stats-json", "--table-csv", "--cdf", "--error-plot", "--floors-out", "--help",
          "--version", "convert", "linear", "hazen", "inverted-cdf", "ipin", "mean-penalised"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " in --help";
        EXPECT_NE(readme.find(option), std::string::npos) << option << " in the README";
    }
}

// The README's options tables name just the options --help lists; each
// option of the help is in a row or in the usage forms above the tables
// (convert's --floors-out).
TEST(PlotOptionsDocumented, TheReadmesTablesAndTheHelpNameTheSameOptions) {
    const ToolRun help = RunTool({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const std::string readme = ReadFile(QUIVALE_SOURCE_DIR "/README.md");
    // The parts are cut out between these texts, so rewording one of the headings in the README
    // means changing it here too.
    const std::string tables = ReadmePart(readme, "### Options", "**Rows that count.**");
    const std::string documented = ReadmePart(readme, "## quivale-plot:", "### The figures");
    // With an empty part there would be nothing to compare, so a heading that is not found must
    // fail here.
    ASSERT_FALSE(tables.empty() || documented.empty());
    // The result is text, so that a failure prints the disagreement itself; empty means that there
    // is none.
    EXPECT_EQ(OptionsDisagreement(tables, documented, help.out), "");
}

}  // namespace
