// Points in metres through quivale-plot: the convert command, points files
// read with a plan frame (figures from the metres, the plot from the pixels),
// the frame's image as the map, and every way the inputs can be wrong.
#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "plot_cases.h"
#include "support/image_files.h"

namespace {

// 2 px to the metre; the origin's pixel is column 2, row H - 1 - 4.
const char* const kFrame = "resolution: 0.5\norigin: [-1, -2, 0]\nfloor: 1\n";
// Columns in another order, one more besides. Row 1: both points in one
// pixel yet 0.5 m apart; row 2: 1.2 m apart, a floor wrong.
const char* const kPoints =
    "note,y_est,x_true,floor_est,y_true,x_est,floor_true\n"
    "start,0.4,0,1,0,0.3,1\n"
    "\"stairs, up\",4.2,2,2,3,2,1\n";
const char* const kConverted = "2 691 2 691\n6 685 6 683\n";

// Writes a frame without an image and a points file with floors; the tests add whatever else they
// need.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("plan.yaml", kFrame);
        WriteFile("walk.csv", kPoints);
    }
    TempDir dir;
};

TEST_F(FrameTest, ConvertWritesThePlanPixelsAndTheFloors) {
    const ToolRun run = RunTool({"convert", "--frame", "plan.yaml", "walk.csv", "-o", "walk.txt", "--floors-out",
                                 "floors.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both streams are joined, so a successful convert has to be silent on each of them.
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(ReadFile("walk.txt"), kConverted);
    // The true floor comes first although floor_est is the earlier column in walk.csv: columns are
    // found by their header names. The comma inside the quoted note must not shift them.
    EXPECT_EQ(ReadFile("floors.txt"), "1 1\n1 2\n");
    // The frame may follow the points file and be joined to its option by "=", and --floors-out
    // may be left out.
    const ToolRun piped = RunTool({"convert", "walk.csv", "--frame=plan.yaml", "-o", "-"});
    EXPECT_EQ(piped.out, kConverted);
}

TEST_F(FrameTest, FiguresComeFromTheMetresAsGiven) {
    const ToolRun run = RunTool({"walk.csv", "--frame", "plan.yaml", "--stats-json", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    // The scale is the inverse of the resolution: 1 / 0.5 m = 2 px to the metre.
    EXPECT_EQ(doc["pixels_per_metre"], 2.0);
    const auto& file = doc["files"][0];
    EXPECT_EQ(file["kind"], "points");
    const auto& f = file["figures"];
    EXPECT_DOUBLE_EQ(f["min"]["m"].get<double>(), 0.5);  // the pixels are 0 apart
    // (0.5 + 1.2) / 2 = 0.85 m, and 1.7 px at 2 px to the metre. Measured between the converted
    // pixels the mean would be (0 + 2) / 2 = 1 px.
    EXPECT_DOUBLE_EQ(f["mean"]["m"].get<double>(), 0.85);
    EXPECT_DOUBLE_EQ(f["mean"]["px"].get<double>(), 1.7);
    EXPECT_DOUBLE_EQ(f["floor_hit"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(f["pen_max"]["m"].get<double>(), 16.2);  // 1.2 m and the default 15 m
    EXPECT_DOUBLE_EQ(file["floor_penalty"]["m"].get<double>(), 15);
}

TEST_F(FrameTest, RowsCsvHasThePixelsAndTheDistancesInMetres) {
    const ToolRun run = RunTool({"walk.csv", "--frame", "plan.yaml", "--rows-csv", "-", "--floor-penalty", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // distance_px is the distance in metres times 2, not the distance between the pixels shown:
    // row 2 has 2.400 where rows 685 and 683 are 2 apart. Its penalty of 10 m for one floor gives
    // 11.2 m, or 22.4 px.
    EXPECT_EQ(run.out,
              "row,x1,y1,x2,y2,distance_px,distance_m,floor_true,floor_est,pen_distance_px,pen_distance_m\n"
              "1,2,691,2,691,1.000,0.500,1,1,1.000,0.500\n"
              "2,6,685,6,683,2.400,1.200,1,2,22.400,11.200\n");
}

// The plot of the points is the plot of the results file convert writes.
TEST_F(FrameTest, PlotIsThePlotOfTheConvertedRows) {
    WriteFile("walk.txt", kConverted);
    ASSERT_EQ(RunTool({"walk.csv", "--frame", "plan.yaml", "-o", "points.png"}).exitCode, 0);
    ASSERT_EQ(RunTool({"walk.txt", "-o", "results.png"}).exitCode, 0);
    // Compares the files byte for byte. This holds only as long as the picture stores nothing that
    // differs between the two runs, such as the name of the input.
    EXPECT_EQ(ReadFile("points.png"), ReadFile("results.png"));
}

// The frame's image is the map, and its height places the rows.
TEST_F(FrameTest, TheFramesImageIsThePlan) {
    PixelImage plan;
    plan.width = 40;
    plan.height = 30;
    // The pixel count must stay width times height. The height of 30 is what the expected rows
    // below depend on.
    plan.pixels.assign(40 * 30, raster::MakePixel(200, 220, 240));
    ASSERT_EQ(mkdir("maps", 0755), 0);
    ASSERT_TRUE(SavePng("maps/plan.png", plan));
    // The image is named relative to the frame's own folder: plan.png here is maps/plan.png, while
    // the tool is started one level above.
    WriteFile("maps/plan.yaml", std::string(kFrame) + "image: plan.png\n");
    ASSERT_EQ(RunTool({"convert", "--frame", "maps/plan.yaml", "walk.csv", "-o", "walk.txt"}).exitCode, 0);
    // The same points as in kConverted with 29 in place of 695: 29 - 4 = 25, 29 - 10 = 19 and 29 -
    // 12 = 17. The columns do not depend on the height.
    EXPECT_EQ(ReadFile("walk.txt"), "2 25 2 25\n6 19 6 17\n");
    ASSERT_EQ(RunTool({"walk.csv", "--frame", "maps/plan.yaml", "-o", "points.png"}).exitCode, 0);
    // A results file has no frame to name its image, so the map is given by hand.
    ASSERT_EQ(RunTool({"walk.txt", "--map", "maps/plan.png", "-o", "results.png"}).exitCode, 0);
    EXPECT_EQ(ReadFile("points.png"), ReadFile("results.png"));
    // Without an image in the frame --map gives the height.
    ASSERT_EQ(RunTool({"convert", "--frame", "plan.yaml", "--map", "maps/plan.png", "walk.csv", "-o", "w2.txt"}).exitCode,
              0);
    EXPECT_EQ(ReadFile("w2.txt"), "2 25 2 25\n6 19 6 17\n");
}

TEST_F(FrameTest, MoreRowsThanTheViewerTakesGiveAWarning) {
    std::string many = "x_true,y_true,x_est,y_est\n";
    // 1024 is the smallest count above the limit of 1023, so a check that is off by one would show
    // here.
    for (int i = 0; i < 1024; ++i) many += "1,1,2,2\n";
    WriteFile("many.csv", many);
    const ToolRun run = RunTool({"convert", "--frame", "plan.yaml", "many.csv", "-o", "many.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A warning only: the exit code stays 0.
    EXPECT_EQ(run.err, "quivale-plot: warning: points file 'many.csv' has 1024 rows; the viewer shows only the first 1023\n");
    const ToolRun stats = RunTool({"many.csv", "--frame", "plan.yaml", "--stats", "-o", "many.png"});
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    // The figures count all 1024 rows; only the picture stops at 1023.
    EXPECT_EQ(stats.out.substr(0, stats.out.find('\n')), "rows             1024");
    EXPECT_NE(stats.err.find("its plot shows the first 1023"), std::string::npos) << stats.err;
}

// Without a frame a .csv name is a results file, as it always was.
TEST_F(FrameTest, WithoutAFrameACsvIsAResultsFile) {
    // The name ends in .csv like a points file's, but there is no header; as a results file its
    // one line is one row.
    WriteFile("rows.csv", "0,0,3,4\n");
    const ToolRun run = RunTool({"rows.csv", "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "rows                1");
}

// --points marks an input as a points file whatever its name, a pipe too;
// what it reads is what the same file read by its .csv name gives.
TEST_F(FrameTest, PointsOptionReadsAnyNameAndAPipe) {
    const ToolRun byName = RunTool({"walk.csv", "--frame", "plan.yaml", "--rows-csv", "-"});
    ASSERT_EQ(byName.exitCode, 0) << byName.err;
    WriteFile("walk.txt", kPoints);
    const ToolRun renamed = RunTool({"--points", "walk.txt", "--frame", "plan.yaml", "--rows-csv", "-"});
    EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
    EXPECT_EQ(renamed.out, byName.out);
    // The input is a pipe, which cannot be rewound or opened again from the start, and its name
    // has no .csv ending, so --points alone marks it as a points file.
    const ToolRun piped = RunTool({"--points", "/dev/stdin", "--frame", "plan.yaml", "--rows-csv", "-"}, "",
                                  "cat walk.csv |");
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out, byName.out);
    // With --points the header is expected, so there is no warning about it, unlike in the next
    // test.
    EXPECT_EQ(piped.err, "");
}

// Inputs are never told apart by their content: a results file that begins
// with a points header is read as a results file, with a warning.
TEST_F(FrameTest, AResultsFileWithAPointsHeaderGetsAWarning) {
    // First without a frame, then with a frame but under a name that does not end in .csv; neither
    // makes the input a points file. The type written out on the first element fixes the element
    // type for the bare list after it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"walk.csv", "--stats"}, {"--frame", "plan.yaml", "/dev/stdin", "--stats"}}) {
        // The redirection is given in both rounds, but only the second names /dev/stdin.
        const ToolRun run = RunTool(args, "<walk.csv");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string name = args[0] == "walk.csv" ? "walk.csv" : "/dev/stdin";
        EXPECT_EQ(run.err, "quivale-plot: warning: results file '" + name +
                               "' looks like a points file: give it with --points\n");
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "rows                3");  // the header a row of zeros
    }
}

class FrameFailureTest : public FrameTest, public ::testing::WithParamInterface<ToolFailure> {
protected:
    void SetUp() override {
        // The base fixture's files are needed too: many cases pair a good walk.csv or plan.yaml
        // with one bad file.
        FrameTest::SetUp();
        WriteFile("noresolution.yaml", "origin: [0, 0]\n");
        // 1e-320 is a positive number that a double can still hold, but its inverse, the pixels to
        // the metre, is beyond the largest double.
        WriteFile("denormal.yaml", "resolution: 1e-320\norigin: [0, 0]\n");
        // Used with long.txt: 2000000000 px of 1e300 m each are 2e309 m, too large for a double.
        WriteFile("vast.yaml", "resolution: 1e300\norigin: [0, 0]\n");
        // Used with wide.csv: its error of 1e300 m is finite, but at 1e10 px to the metre it
        // becomes 1e310 px.
        WriteFile("fine.yaml", "resolution: 1e-10\norigin: [0, 0]\n");
        // Each coordinate is finite, but the distance between the points of row 2 is 2e308, above
        // the limit of about 1.8e308. Row 1 is good, so the message has to name the right row.
        WriteFile("far.csv", "x_true,y_true,x_est,y_est\n1,1,2,2\n-1e308,0,1e308,0\n");
        WriteFile("wide.csv", "x_true,y_true,x_est,y_est\n0,0,1e300,0\n");
        WriteFile("long.txt", "0 0 3 4\n0 0 2000000000 0\n");
        WriteFile("turned.yaml", "resolution: 0.1\norigin: [0, 0, 0.5]\n");
        WriteFile("notyaml.yaml", "resolution: [0.1\n");
        // No plan.png is written here, so the frame itself is good and the image it names is
        // missing.
        WriteFile("withimage.yaml", std::string(kFrame) + "image: plan.png\n");
        WriteFile("nocolumn.csv", "x_true,y_true,x_est\n1,2,3\n");
        WriteFile("word.csv", "x_true,y_true,x_est,y_est\n1,2,3,4\n1,2,3,far\n");
        WriteFile("empty.csv", "");
        WriteFile("short.csv", "x_true,y_true,x_est,y_est\n1,2,3\n");
        WriteFile("nofloors.csv", "x_true,y_true,x_est,y_est\n1,2,3,4\n");
        // x = -1.2 lies 0.2 m left of the origin: -0.2 / 0.5 = -0.4, which rounds down to column
        // -1; cutting off the fraction would give 0. Written to a results file, a row beginning
        // with -1 would end the table there.
        WriteFile("edge.csv", "x_true,y_true,x_est,y_est\n1,2,3,4\n-1.2,0,0,0\n");
        // The output named by the failing convert cases, with known contents, so that a write made
        // before the failure would show.
        WriteFile("old.txt", "the previous results");
    }
};

TEST_P(FrameFailureTest, SaysWhyAndWritesNothing) { ExpectFailure(GetParam(), dir.Path()); }

INSTANTIATE_TEST_SUITE_P(
    Files, FrameFailureTest,
    ::testing::Values(
        ToolFailure{"MissingFrame", {"walk.csv", "--frame", "none.yaml", "--stats"}, 1,
                    "cannot read plan frame 'none.yaml': No such file or directory"},
        ToolFailure{"NoResolution", {"walk.csv", "--frame", "noresolution.yaml", "--stats"}, 1,
                    "plan frame 'noresolution.yaml': no resolution"},
        ToolFailure{"ResolutionWithoutAFiniteScale", {"walk.csv", "--frame", "denormal.yaml", "--stats"}, 1,
                    "plan frame 'denormal.yaml' line 1: resolution 1e-320 is too small"},
        ToolFailure{"PointsTooFarApart", {"far.csv", "--frame", "plan.yaml", "--stats"}, 1,
                    "points file 'far.csv' row 2: the error is not a finite number"},
        ToolFailure{"PointsTooFarApartInPixels", {"wide.csv", "--frame", "fine.yaml", "--stats"}, 1,
                    "points file 'wide.csv' row 1: the error in pixels is not a finite number"},
        ToolFailure{"ResultsTooFarApartInMetres", {"long.txt", "--frame", "vast.yaml", "--stats"}, 1,
                    "results file 'long.txt' row 2: the error in metres is not a finite number"},
        ToolFailure{"TurnedPlan", {"convert", "--frame", "turned.yaml", "walk.csv", "-o", "old.txt"}, 1,
                    "plan frame 'turned.yaml' line 2: origin yaw 0.5 turns the plan"},
        ToolFailure{"NotYaml", {"walk.csv", "--frame", "notyaml.yaml", "--stats"}, 1, "plan frame 'notyaml.yaml'"},
        ToolFailure{"MissingColumn", {"nocolumn.csv", "--frame", "plan.yaml", "--stats"}, 1,
                    "points file 'nocolumn.csv' line 1: no column y_est"},
        ToolFailure{"NotANumber", {"convert", "--frame", "plan.yaml", "word.csv", "-o", "old.txt"}, 1,
                    "points file 'word.csv' line 3: 'far' in column y_est is not a number"},
        ToolFailure{"EmptyPoints", {"empty.csv", "--frame", "plan.yaml", "--stats"}, 1, "points file 'empty.csv': empty"},
        ToolFailure{"ShortRecord", {"short.csv", "--frame", "plan.yaml", "--stats"}, 1,
                    "points file 'short.csv' line 2: 3 fields where the header has 4"},
        ToolFailure{"MissingPoints", {"none.csv", "--frame", "plan.yaml", "--stats"}, 1,
                    "cannot read points file 'none.csv'"},
        ToolFailure{"PixelColumnThatEndsTheTable", {"edge.csv", "--frame", "plan.yaml", "-o", "p.png"}, 1,
                    "points file 'edge.csv' line 3: the true point lies in pixel column -1"},
        ToolFailure{"FloorsOutWithoutFloorColumns",
                    {"convert", "--frame", "plan.yaml", "nofloors.csv", "-o", "old.txt", "--floors-out", "f.txt"}, 1,
                    "points file 'nofloors.csv': no floor_true and floor_est columns"},
        ToolFailure{"FramesImageMissing", {"walk.csv", "--frame", "withimage.yaml", "--stats"}, 1,
                    "cannot read map "}),
    CaseNamed());

// Problems in the command line, each with exit code 2. Some show only once the frame has been
// read, as when its image and --map both name the plan. ConvertOverTheFrame writes the name as
// ./plan.yaml, so comparing names as text would miss that it is the input.
// PictureOverTheFramesImage is refused although plan.png does not exist, since the frame names it
// as an input.
INSTANTIATE_TEST_SUITE_P(
    Usage, FrameFailureTest,
    ::testing::Values(
        ToolFailure{"PointsWithoutAFrame", {"--points", "walk.csv", "--stats"}, 2,
                    "--points needs --frame: a points file is in metres, placed on the plan by its frame"},
        ToolFailure{"PointsEmptyName", {"--points", "", "--frame", "plan.yaml", "--stats"}, 2,
                    "--points needs a non-empty value"},
        ToolFailure{"FrameAndScale", {"walk.csv", "--frame", "plan.yaml", "--pixels-per-metre", "2", "--stats"}, 2,
                    "--pixels-per-metre cannot be given with it"},
        ToolFailure{"FrameImageAndMap", {"walk.csv", "--frame", "withimage.yaml", "--map", "m.png", "--stats"}, 2,
                    "--map 'm.png' and the image of plan frame 'withimage.yaml' both name the plan"},
        ToolFailure{"ConvertWithoutFrame", {"convert", "walk.csv", "-o", "old.txt"}, 2, "convert needs --frame FILE"},
        ToolFailure{"ConvertWithoutOutput", {"convert", "walk.csv", "--frame", "plan.yaml"}, 2, "convert needs -o"},
        ToolFailure{"ConvertTwoFiles", {"convert", "--frame", "plan.yaml", "walk.csv", "word.csv", "-o", "x.txt"}, 2,
                    "convert: one points file only"},
        ToolFailure{"ConvertNoFile", {"convert", "--frame", "plan.yaml", "-o", "x.txt"}, 2, "convert: no points file"},
        ToolFailure{"ConvertGivenAPlotOption", {"convert", "--frame", "plan.yaml", "walk.csv", "-o", "x.txt", "--stats"},
                    2, "convert takes no '--stats': it is an option of a plot run"},
        ToolFailure{"ConvertUnknownOption", {"convert", "--frame", "plan.yaml", "walk.csv", "-o", "x.txt", "--zoom"}, 2,
                    "unknown option '--zoom'"},
        ToolFailure{"ConvertOverThePoints", {"convert", "--frame", "plan.yaml", "walk.csv", "-o", "walk.csv"}, 2,
                    "output 'walk.csv' is the input file 'walk.csv'"},
        ToolFailure{"ConvertOverTheFrame",
                    {"convert", "--frame", "plan.yaml", "walk.csv", "-o", "x.txt", "--floors-out", "./plan.yaml"}, 2,
                    "is the input file 'plan.yaml'"},
        ToolFailure{"ConvertBothToStandardOutput",
                    {"convert", "--frame", "plan.yaml", "walk.csv", "-o", "-", "--floors-out", "-"}, 2,
                    "the results and the floors cannot both go to standard output ('-')"},
        ToolFailure{"ConvertBothIntoOneFile",
                    {"convert", "--frame", "plan.yaml", "walk.csv", "-o", "x.txt", "--floors-out", "x.txt"}, 2,
                    "the results and the floors cannot both go to 'x.txt'"},
        ToolFailure{"FloorsForAPointsFile", {"walk.csv", "--frame", "plan.yaml", "--floors", "old.txt", "--stats"}, 2,
                    "--floors given 1 time for 0 results files; give it once for each results file, in the same "
                    "order (points files carry their floors in their floor_true and floor_est columns)"},
        ToolFailure{"ScoreForPointsWithoutFloors", {"nofloors.csv", "--frame", "plan.yaml", "--score", "ipin"}, 2,
                    "--score needs floors for every input, and 'nofloors.csv' has none (no floor_true and floor_est"},
        ToolFailure{"PictureOverTheFramesImage", {"walk.csv", "--frame", "withimage.yaml", "-o", "plan.png"}, 2,
                    "output 'plan.png' is the input file"}),
    CaseNamed());

}  // namespace
