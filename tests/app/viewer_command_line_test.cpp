// quivale-viewer's command line, all of it settled before any window opens
// (so these run without a display): help and version, bad usage in one line
// with status 2, a file that cannot be read in one line with status 1.
// Toolkit options are unknown options like any other.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/image_files.h"
#include "support/readme_options.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;  // after the program; "@" is the test's folder
    int status;
    const char* says;  // on standard output for status 0, else the one line on standard error
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

const CommandCase kCases[] = {
    {"Help", {"--help"}, 0, "Usage: quivale-viewer [RESULTS | --points FILE]"},
    {"HelpAfterFiles", {"@/walk.txt", "--help"}, 0, "--error-max N"},
    {"Version", {"--version"}, 0, "quivale-viewer 1.2"},
    {"ShortHelp", {"-h"}, 0, "Usage: quivale-viewer"},
    {"ShortVersion", {"-v"}, 0, "quivale-viewer 1.2"},
    {"ValueMissingAfterTheResultsFile", {"@/walk.txt", "--samples"}, 2, "option '--samples' needs a value"},
    {"LineBreakInAName", {"@/no\nsuch.txt"}, 1, "cannot read results file '@/no\\nsuch.txt'"},
    {"UnknownOption", {"--zoom", "2"}, 2, "unknown option '--zoom'"},
    {"ToolkitOptionIsUnknown", {"-qwindowtitle", "x"}, 2, "unknown option '-qwindowtitle'"},
    {"ToolkitStyleIsUnknown", {"-style", "fusion"}, 2, "unknown option '-style'"},
    {"MissingValue", {"--map"}, 2, "option '--map' needs a value"},
    {"MissingValueAfterTheResultsFile", {"@/walk.txt", "--map"}, 2, "option '--map' needs a value"},
    {"UnknownAfterTheResultsFile", {"@/walk.txt", "--zoom=2"}, 2, "unknown option '--zoom=2'"},
    {"ErrorMaxNotANumber", {"--error-max", "1e"}, 2, "--error-max needs a number above 0"},
    {"ErrorMaxZero", {"--error-max", "0"}, 2, "--error-max needs a number above 0"},
    {"TwoResultsFiles", {"@/walk.txt", "@/walk.txt"}, 2, "one results file only"},
    {"ResultsMissing", {"@/none.txt"}, 1, "cannot read results file '@/none.txt': No such file or directory"},
    {"ResultsAFolder", {"@"}, 1, "cannot read results file '@': not a regular file"},
    {"SamplesMissing", {"--samples", "@/none.samples"}, 1, "cannot read samples file"},
    {"MapNotAnImage", {"--map", "@/walk.txt"}, 1, "cannot read map '@/walk.txt': not a PNG or BMP file"},
    {"FrameNotYaml", {"--frame", "@/walk.txt"}, 1, "plan frame '@/walk.txt'"},
    {"FloorsNotIntegers", {"@/walk.txt", "--floors", "@/bad floors.txt"}, 1, "floors file '@/bad floors.txt' line 1"},
    {"ZonesBadCorner", {"--zones", "@/zones.txt"}, 1, "zones file '@/zones.txt' line 2: 'x' is not a whole pixel"},
    {"ZonesMissing", {"--zones", "@/none.txt"}, 1, "cannot read zones file '@/none.txt'"},
    {"WallsNotAnImage", {"--walls", "@/walk.txt"}, 1, "cannot read walls mask '@/walk.txt': not a PNG or BMP file"},
    {"WallsOfAnotherSize", {"--walls", "@/small.png"}, 1, "walls mask '@/small.png': 48 x 48 pixels; the plan is 521 x 696"},
    {"WallsOfTheMapsSize", {"--walls", "@/small.png", "--map", "@/map.bmp"}, 1, "48 x 48 pixels; the plan is 160 x 120"},
    // Floors are those of a results file's rows, one usable line each.
    {"FloorsWithoutAResultsFile", {"--floors", "@/floors.txt"}, 2,
     "--floors needs a results file: the floors are those of its rows"},
    {"FloorsTooFewForTheRows", {"@/walk.txt", "--floors", "@/floors.txt"}, 1,
     "floors file '@/floors.txt' has 1 usable line for 2 rows"},
    // A points file is read as quivale-plot reads it: with a frame by its
    // .csv name, or by --points whatever its name.
    {"PointsByTheirName", {"@/bad.csv", "--frame", "@/plan.yaml"}, 1,
     "points file '@/bad.csv' line 2: 'x' in column x_est is not a number"},
    {"PointsByTheOption", {"--points", "@/bad points.txt", "--frame", "@/plan.yaml"}, 1,
     "points file '@/bad points.txt' line 2: 'x' in column x_est is not a number"},
    {"PointsWithoutAFrame", {"--points", "@/bad.csv"}, 2, "--points needs --frame"},
    {"PointsBesideAResultsFile", {"@/walk.txt", "--points", "@/bad.csv", "--frame", "@/plan.yaml"}, 2,
     "one results file only"},
    {"FloorsForAPointsFile", {"@/bad.csv", "--frame", "@/plan.yaml", "--floors", "@/floors.txt"}, 2,
     "--floors is for a results file: a points file carries its floors"},
    // Errors that overflow the frame's scale are refused as quivale-plot
    // refuses them, before the window could show "inf" metres.
    {"ResultsTooFarApartInMetres", {"@/long.txt", "--frame", "@/vast.yaml"}, 1,
     "results file '@/long.txt' row 2: the error in metres is not a finite number"},
    {"PenalisedErrorTooLarge", {"@/walk.txt", "--floors", "@/floors apart.txt", "--frame", "@/fine.yaml"}, 1,
     "results file '@/walk.txt' row 2: the penalised error is not a finite number"},
    // An empty name names no file: it is not the option left out.
    {"EmptyResultsName", {""}, 2, "the results file name is empty"},
    {"EmptyMap", {"--map", ""}, 2, "--map needs a non-empty value"},
    {"EmptyFrameAfterAResultsFile", {"@/walk.txt", "--frame="}, 2, "--frame needs a non-empty value"},
    {"EmptySamples", {"--samples", ""}, 2, "--samples needs a non-empty value"},
    {"EmptyFloors", {"--floors", ""}, 2, "--floors needs a non-empty value"},
    {"EmptyZones", {"--zones", ""}, 2, "--zones needs a non-empty value"},
    {"EmptyWalls", {"--walls", ""}, 2, "--walls needs a non-empty value"},
    // A pipe would hold the start for ever: only regular files are opened.
    {"FrameAPipe", {"--frame", "@/pipe"}, 1, "cannot read plan frame '@/pipe': not a regular file"},
    {"MapAPipe", {"--map", "@/pipe"}, 1, "cannot read map '@/pipe': not a regular file"},
    {"FramesImageAPipe", {"--frame", "@/piped.yaml"}, 1, "cannot read map '@/pipe': not a regular file"},
    {"ZonesAPipe", {"--zones", "@/pipe"}, 1, "cannot read zones file '@/pipe': not a regular file"},
    {"WallsAPipe", {"--walls", "@/pipe"}, 1, "cannot read walls mask '@/pipe': not a regular file"},
    {"FloorsAPipe", {"@/walk.txt", "--floors", "@/pipe"}, 1, "cannot read floors file '@/pipe': not a regular file"},
    {"SamplesAPipe", {"--samples", "@/pipe"}, 1, "cannot read samples file '@/pipe': not a regular file"},
};

class ViewerCommandLineTest : public ::testing::TestWithParam<CommandCase> {};

std::string Placed(std::string text, const std::string& folder) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + folder.size()))
        text.replace(at, 1, folder);
    return text;
}

TEST_P(ViewerCommandLineTest, SettledBeforeAnyWindow) {
    const CommandCase& c = GetParam();
    TempDir dir;
    WriteFile(dir.File("walk.txt"), "10 20 30 40\n50 60 70 80\n-1 0 0 0\n");
    WriteFile(dir.File("floors.txt"), "0 0\n");
    WriteFile(dir.File("plan.yaml"), "resolution: 0.05\norigin: [0, 0]\n");
    WriteFile(dir.File("bad.csv"), "x_true,y_true,x_est,y_est\n1,1,x,2\n");
    WriteFile(dir.File("long.txt"), "0 0 3 4\n0 0 2000000000 0\n");
    WriteFile(dir.File("vast.yaml"), "resolution: 1e300\norigin: [0, 0]\n");
    WriteFile(dir.File("fine.yaml"), "resolution: 1e-300\norigin: [0, 0]\n");
    WriteFile(dir.File("floors apart.txt"), "0 0\n0 2000000000\n");
    WriteFile(dir.File("bad points.txt"), "x_true,y_true,x_est,y_est\n1,1,x,2\n");
    WriteFile(dir.File("bad floors.txt"), "1.5 2\n");
    WriteFile(dir.File("zones.txt"), "zone a\n1 1 x 1 2 2\n");
    WriteFile(dir.File("small.png"), ReadFile(QUIVALE_SOURCE_DIR "/packaging/quivale-viewer-48.png"));
    WriteFile(dir.File("map.bmp"), ReadFile(QUIVALE_TEST_DATA "/floor_160x120.bmp"));
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);  // with no writer: opening it would wait
    WriteFile(dir.File("piped.yaml"), "resolution: 0.05\norigin: [0, 0]\nimage: pipe\n");
    std::vector<std::string> command = {QUIVALE_VIEWER};
    for (const std::string& a : c.arguments) command.push_back(Placed(a, dir.Path()));
    // No display: whatever needs a window could not even start.
    const ProgramRun run = RunProgram(command, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, 60);
    ASSERT_TRUE(run.started) << run.err;
    EXPECT_EQ(run.exitCode, c.status) << run.err;
    const std::string says = Placed(c.says, dir.Path());
    if (c.status == 0) {
        EXPECT_NE(run.out.find(says), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line:\n" << run.err;
        EXPECT_EQ(run.err.rfind("quivale-viewer: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Viewer, ViewerCommandLineTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The README's table of the viewer's options names just those --help lists,
// and the help none it leaves out.
TEST(ViewerOptionsDocumented, TheReadmesTableAndTheHelpNameTheSameOptions) {
    const ProgramRun run =
        RunProgram({QUIVALE_VIEWER, "--help"}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, 60);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string part =
        ReadmePart(ReadFile(QUIVALE_SOURCE_DIR "/README.md"), "## The viewer's command line and views", "\n## ");
    ASSERT_FALSE(part.empty());
    EXPECT_EQ(OptionsDisagreement(part, part, run.out), "");
}

// More floors lines than rows: a warning first, then the start goes on (to
// the display, which is not there).
TEST(ViewerFloors, MoreLinesThanRowsAreAWarning) {
    TempDir dir;
    WriteFile(dir.File("walk.txt"), "10 20 30 40\n-1 0 0 0\n");
    WriteFile(dir.File("floors.txt"), "0 0\n1 1\n");
    const ProgramRun run = RunProgram({QUIVALE_VIEWER, dir.File("walk.txt"), "--floors", dir.File("floors.txt")},
                                      {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, 60);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
              "quivale-viewer: warning: floors file '" + dir.File("floors.txt") +
                  "' has more usable lines than the 1 row; the rest are ignored\n");
}

// Inputs are never told apart by their content: a results file that begins
// with a points header is a results file, with a warning first.
TEST(ViewerPoints, AResultsFileWithAPointsHeaderGetsAWarning) {
    TempDir dir;
    WriteFile(dir.File("walk.csv"), "x_true,y_true,x_est,y_est\n1,1,2,2\n");
    const ProgramRun run = RunProgram({QUIVALE_VIEWER, dir.File("walk.csv")},
                                      {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, 60);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
              "quivale-viewer: warning: results file '" + dir.File("walk.csv") +
                  "' looks like a points file: give it with --points\n");
}

// A plan of 25 million pixels where the process may have 150 MB of address
// space: one line and status 1, as quivale-plot says it, not an abort.
TEST(ViewerMemory, APlanBeyondTheMemoryIsOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
    TempDir dir;
    ASSERT_TRUE(SavePng(dir.File("plan.png"), PixelImage{5000, 5000, std::vector<raster::Pixel>(25000000, ~0u)}));
    const auto limited = [&](const std::string& arguments) {
        return RunProgram({"/bin/sh", "-c", "ulimit -v 150000; exec '" QUIVALE_VIEWER "' " + arguments},
                          {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, 60);
    };
    if (limited("--version").exitCode != 0) GTEST_SKIP() << "the viewer needs more than 150 MB just to start here";
    const ProgramRun run = limited("--map '" + dir.File("plan.png") + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.err, "quivale-viewer: out of memory\n");
}

}  // namespace
