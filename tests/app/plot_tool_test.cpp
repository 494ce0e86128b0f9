// quivale-plot run as a program, as a user runs it: no display, no platform
// chosen. Its pictures against the viewer's repaint, its figures against
// hand-computed ones, its refusals and failures against their exit codes.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/file_reading.h"
#include "data/plot_data.h"
#include "support/image_files.h"
#include "render/headless_render.h"
#include "plot_cases.h"
#include "support/run_program.h"
#include "support/temp_dir.h"


namespace {

// Rows that show on every layer of the built-in map, a row after the end
// value that must not, and a few samples.
const char* const kResults =
    "40 60 70 90\n"
    "120 150 100 180\n"
    "250 300 290 280\n"
    "400 500 380 540\n"
    "-1 0 0 0\n"
    "300 100 320 120\n";
const char* const kSamples = "50,50\n60,70\n200,210\n450,600\n";

}  // namespace

namespace {

using Layers = std::vector<bool PlotData::*>;

// The arguments steer the program and the last two fields steer the viewer's drawing, so they must
// describe the same change. A case where they disagree fails on its pixels.
struct PictureCase {
    const char* name;
    std::vector<std::string> args;  // besides the results, samples and output
    Layers off;                     // what those arguments switch off
    std::string map;                // the floor plan the plot is drawn over; empty: built-in
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Failures then show the case's name.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// A floor plan unlike the built-in one, in another size.
void WriteStripedMap(const std::string& path) {
    // The third value alternates in tiles of 10 by 10: at (0, 0) the sum is 0, giving 40; at (10,
    // 0) it is 1, giving 200; at (10, 10) it is 2, giving 40 again. Pixels are added row by row,
    // from y = 0 on.
    PixelImage map;
    map.width = 300;
    map.height = 200;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            map.pixels.push_back(raster::MakePixel(x, y, (x / 10 + y / 10) % 2 ? 200 : 40));
    // A fatal failure returns from this helper only, but GoogleTest does not start the test body
    // once SetUp has had one.
    ASSERT_TRUE(SavePng(path, map));
}

// The viewer's plot data as its readers leave it for the two files.
std::unique_ptr<PlotData> ViewerData() {
    // Opens both files by relative name, so the test must have written them to the current folder
    // first. The descriptors are closed here, after the reader is done with them, and the count
    // read is handed over along with each table.
    auto state = std::make_unique<PlotData>();
    ReadOutcome outcome;
    auto rows = std::make_unique<ResultTable>();
    int fd = OpenForReading("results.txt", OpenPolicy::RegularOnly, outcome);
    outcome = ReadResultRows(fd, *rows);
    close(fd);
    EXPECT_EQ(outcome.status, ReadStatus::Read);
    state->SetResultRows(*rows, outcome.count);
    auto samples = std::make_unique<SampleTable>();
    fd = OpenForReading("samples.txt", OpenPolicy::RegularOnly, outcome);
    outcome = ReadSampleList(fd, *samples);
    close(fd);
    EXPECT_EQ(outcome.status, ReadStatus::Read);
    state->SetSamples(*samples, outcome.count);
    return state;
}

// The viewer's client area for the same files and switches.
PixelImage ViewerPicture(const Layers& off, const std::string& map) {
    auto state = ViewerData();
    // Each entry points to a switch in PlotData. Layers that are not listed keep the value
    // PlotData starts with.
    for (auto layer : off) (*state).*layer = false;
    PlotImages images;
    EXPECT_TRUE(images.LoadBuiltIn());
    // An empty name keeps the built-in floor plan loaded above; otherwise the file's plan takes
    // its place before the size is asked for below.
    if (!map.empty()) {
        PixelImage floor;
        EXPECT_TRUE(LoadImageFile(map, floor));
        EXPECT_TRUE(images.UseMap(floor));
    }
    // The size comes from the map even when the map layer is off, so hiding the map does not
    // change the picture's size.
    return RenderPlot(*state, images, images.MapWidth(), images.MapHeight());
}

class PlotPictureTest : public ::testing::TestWithParam<PictureCase> {
protected:
    // The program and ViewerPicture both read these files, so the two pictures start from the same
    // bytes. The striped map is written for each case, used or not.
    void SetUp() override {
        WriteFile("results.txt", kResults);
        WriteFile("samples.txt", kSamples);
        WriteStripedMap("striped.png");
    }
    TempDir dir;
};

// Has the program write a PNG, draws the same plot in this process with the viewer's code, and
// compares the two pixel by pixel.
TEST_P(PlotPictureTest, IsTheViewersClientArea) {
    const PictureCase& c = GetParam();
    std::vector<std::string> args = {"results.txt", "--samples", "samples.txt", "-o", "plot.png"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolRun run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A warning would leave the exit code at 0, so the error output is checked as well.
    EXPECT_EQ(run.err, "");

    PixelImage drawn;
    ASSERT_TRUE(LoadImageFile("plot.png", drawn));
    const PixelImage expected = ViewerPicture(c.off, c.map);
    // The sizes are compared first because the pixel lists alone do not tell shapes apart: 300 x
    // 200 and 200 x 300 both have 60000 pixels.
    ASSERT_EQ(drawn.width, expected.width);
    ASSERT_EQ(drawn.height, expected.height);
    EXPECT_TRUE(drawn.pixels == expected.pixels);
    // Each switch must show on this fixture, or the case proves nothing.
    if (!c.off.empty() || !c.map.empty()) {
        // The baseline is the plot with its layers on over the built-in map. AllLayers is that
        // baseline itself, so it skips this check.
        EXPECT_FALSE(expected.pixels == ViewerPicture({}, "").pixels);
    }
}

// The tests run in a temporary folder, so a relative data folder would be looked up there and the
// map not found.
const std::string kBmpMap = QUIVALE_TEST_DATA "/floor_160x120.bmp";

// SeveralHides mixes a comma list with a second --hide and expects three layers off, so a repeated
// option must add to the earlier one and not replace it. OtherMapHidden still names its map,
// because the size of the picture depends on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotPictureTest,
    ::testing::Values(
        PictureCase{"AllLayers", {}, {}, ""},
        PictureCase{"NoNumbers", {"--hide", "numbers"}, {&PlotData::m_bShowNumbers}, ""},
        PictureCase{"NoMap", {"--hide", "map"}, {&PlotData::m_bShowMap}, ""},
        PictureCase{"NoFirstPath", {"--hide", "first-path"}, {&PlotData::m_bShowFirstPath}, ""},
        PictureCase{"NoSecondPath", {"--hide", "second-path"}, {&PlotData::m_bShowSecondPath}, ""},
        PictureCase{"NoMarks", {"--hide", "marks"}, {&PlotData::m_bShowMarks}, ""},
        PictureCase{"NoSamples", {"--hide", "samples"}, {&PlotData::m_bShowSamples}, ""},
        PictureCase{
            "SeveralHides",
            {"--hide", "numbers,marks", "--hide", "samples"},
            {&PlotData::m_bShowNumbers, &PlotData::m_bShowMarks, &PlotData::m_bShowSamples},
            ""},
        PictureCase{"PngMap", {"--map", "striped.png"}, {}, "striped.png"},
        PictureCase{"BmpMap", {"--map", kBmpMap}, {}, kBmpMap},
        PictureCase{"OtherMapHidden",
                    {"--map", "striped.png", "--hide", "map"},
                    {&PlotData::m_bShowMap},
                    "striped.png"}),
    CaseNamed());

// The rows reach both ends of a 32-bit int, where a difference such as 2147483647 - (-2147483648)
// = 4294967295 no longer fits one. The first row starts with a negative number that is not the end
// value -1, so the rows after it still count. The last one is an ordinary row inside the map.
TEST(PlotPicture, CoordinatesFarOutsideTheMapAreClipped) {
    TempDir dir;
    WriteFile("results.txt",
              "-2147483648 -2147483648 2147483647 2147483647\n"
              "2147483647 -5 -2147483648 700\n-2000000000 2000000000 10 10\n10 10 20 20\n");
    WriteFile("samples.txt", "2147483647,-2147483648\n-2147483648,2147483647\n");
    const ToolRun run = RunTool({"results.txt", "--samples", "samples.txt", "-o", "plot.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PixelImage drawn;
    ASSERT_TRUE(LoadImageFile("plot.png", drawn));
    // The viewer's drawing reads the same two files, so it has to cope with these coordinates as
    // well.
    EXPECT_TRUE(drawn.pixels == ViewerPicture({}, "").pixels);
}

}  // namespace

namespace {

// Distances 5, 0, 10, 13 and 5; the row after the end value does not count.
const char* const kTriangles =
    "0 0 3 4\n"
    "10 10 10 10\n"
    "0 0 6 8\n"
    "5 5 10 17\n"
    "1 1 4 5\n"
    "-1 2 3 4\n"
    "7 7 8 8\n";

// Starts each test with the triangle rows; a test that needs others writes over results.txt before
// it runs the tool.
class PlotFiguresTest : public ::testing::Test {
protected:
    void SetUp() override { WriteFile("results.txt", kTriangles); }
    TempDir dir;
};

// Sum 33, squares 319, p90 at rank 3.6 of 0 5 5 10 13.
TEST_F(PlotFiguresTest, StatsAreTheHandComputedFigures) {
    // Mean 33 / 5 = 6.6, rmse sqrt(319 / 5) = 7.987, and the median is the third of the five
    // sorted distances, 5. The p90 lies 0.6 of the way from 10 to 13, at 11.8.
    const ToolRun run = RunTool({"results.txt", "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "rows                5\n"
              "mean            6.600 px\n"
              "median          5.000 px\n"
              "rmse            7.987 px\n"
              "p90            11.800 px\n"
              "max            13.000 px\n");
}

TEST_F(PlotFiguresTest, AScaleAddsMetres) {
    // Metres are pixels divided by the scale, so 11.8 px at 2 pixels per metre is 5.9 m. The pixel
    // column stays as it is without a scale.
    const ToolRun run = RunTool({"results.txt", "--stats", "--pixels-per-metre", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "rows                5\n"
              "mean            6.600 px         3.300 m\n"
              "median          5.000 px         2.500 m\n"
              "rmse            7.987 px         3.994 m\n"
              "p90            11.800 px         5.900 m\n"
              "max            13.000 px         6.500 m\n");
}

TEST_F(PlotFiguresTest, RowsCsvHasEveryShownRowWithItsDistance) {
    // Rows are numbered from 1 in the order of the file, not by distance. Row 4 is 13 px long, and
    // 13 / 2.5 = 5.2 m. Without --stats nothing goes to standard output.
    const ToolRun run = RunTool({"results.txt", "--rows-csv", "rows.csv", "--pixels-per-metre", "2.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile("rows.csv"),
              "row,x1,y1,x2,y2,distance_px,distance_m\n"
              "1,0,0,3,4,5.000,2.000\n"
              "2,10,10,10,10,0.000,0.000\n"
              "3,0,0,6,8,10.000,4.000\n"
              "4,5,5,10,17,13.000,5.200\n"
              "5,1,1,4,5,5.000,2.000\n");
}

TEST_F(PlotFiguresTest, RowsCsvWithoutScaleHasPixelsOnly) {
    // Both sides are 4294967295 long, and that times the square root of 2 is 6074000998.538.
    // Subtracting the coordinates as 32-bit ints would overflow.
    WriteFile("results.txt", "-2147483648 -2147483648 2147483647 2147483647\n");
    ASSERT_EQ(RunTool({"results.txt", "--rows-csv", "rows.csv"}).exitCode, 0);
    EXPECT_EQ(ReadFile("rows.csv"),
              "row,x1,y1,x2,y2,distance_px\n"
              "1,-2147483648,-2147483648,2147483647,2147483647,6074000998.538\n");
}

TEST_F(PlotFiguresTest, NoRowsGiveOnlyTheCount) {
    // The end value comes first, so the row after it does not count. With no rows there is no mean
    // or maximum to give, yet the run succeeds and the CSV file still gets its header.
    WriteFile("results.txt", "-1 5 5 5\n1 2 3 4\n");
    const ToolRun run = RunTool({"results.txt", "--stats", "--rows-csv", "rows.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "rows                0\n");
    EXPECT_EQ(ReadFile("rows.csv"), "row,x1,y1,x2,y2,distance_px\n");
}

// The line must bring its own newline, or the copies run together.
std::string Lines(int count, const char* line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line;
    return text;
}

TEST_F(PlotFiguresTest, FilesBeyondTheViewersLimitsAreCutWithAWarning) {
    // Each file is one line over its limit: 1024 rows against 1023, and 1025 samples against 1024.
    WriteFile("results.txt", Lines(1024, "0 0 3 4\n"));
    WriteFile("samples.txt", Lines(1025, "1,1\n"));
    const ToolRun run = RunTool({"results.txt", "--samples", "samples.txt", "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The row too many is dropped and the run goes on, so the count stands at the limit.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "rows             1023");
    // One warning for each file, and nothing besides.
    EXPECT_EQ(CountLines(run.err), 2) << run.err;
    EXPECT_NE(run.err.find("warning: results file 'results.txt' has more than 1023 rows"), std::string::npos);
    EXPECT_NE(run.err.find("warning: samples file 'samples.txt' has more than 1024 samples"),
              std::string::npos);
}

TEST_F(PlotFiguresTest, FilesAtTheViewersLimitsGiveNoWarning) {
    // Both files are exactly full and then have one more line that is no row or sample. A warning
    // is due only when something usable was left out, so having reached the limit with text still
    // to come is not enough.
    WriteFile("results.txt", Lines(1023, "0 0 3 4\n") + "too short\n");
    WriteFile("samples.txt", Lines(1024, "1,1\n") + "\n");
    const ToolRun run = RunTool({"results.txt", "--samples", "samples.txt", "--stats"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

TEST_F(PlotFiguresTest, FileNamesAreTakenByteForByte) {
    // The byte 0xFF does not occur in UTF-8, and 0xE9 would need continuation bytes after it. In a
    // literal a hex escape takes in as many hex digits as follow, so the dot after each is what
    // ends it.
    const std::string results = "results-\xff.txt";  // not UTF-8
    const std::string rows = "rows-\xe9.csv";
    WriteFile(results, kTriangles);
    const ToolRun run = RunTool({results, "--rows-csv", rows});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(rows).substr(0, 12), "row,x1,y1,x2");
    // The name must come back unchanged in the message too, with no replacement character for the
    // odd byte.
    const ToolRun missing = RunTool({"absent-\xff.txt", "--stats"});
    EXPECT_EQ(missing.err, "quivale-plot: cannot read results file 'absent-\xff.txt': No such file or directory\n");
}

TEST_F(PlotFiguresTest, UnwritableStandardOutputFails) {
    // Opening /dev/full succeeds and writing to it fails, so the tool gets as far as its output
    // before it can notice.
    const ToolRun run = RunTool({"results.txt", "--stats"}, ">/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quivale-plot: cannot write to standard output\n");
}

TEST(PlotHelp, HelpListsEveryOption) {
    const ToolRun run = RunTool({"--help"});
    ASSERT_EQ(run.exitCode, 0);
    // The last entry is a layer name, so the help has to list what --hide accepts and not just the
    // option.
    for (const char* option : {"RESULTS", "--output", "--samples", "--hide", "--map", "--stats",
                               "--pixels-per-metre", "--rows-csv", "--version", "first-path"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(PlotHelp, VersionIsOneLine) {
    const ToolRun run = RunTool({"--version"});
    ASSERT_EQ(run.exitCode, 0);
    // Compares the whole output, so a second line would fail as well. QUIVALE_VERSION has to be a
    // string literal to join its neighbours.
    EXPECT_EQ(run.out, "quivale-plot " QUIVALE_VERSION "\n");
}

}  // namespace

namespace {

// Only the header of a PNG that large: enough to be refused.
std::string PngHeader(unsigned width, unsigned height) {
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end: 8 bytes of signature, 4 of chunk length and 4 of chunk name make 16.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first: 20000 is 0x4E20, written as 00 00 4E 20.
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(char((value >> shift) & 0xFF));
    // Width and height take 8 bytes, and these 5 complete the 13 that the chunk length announces.
    // No checksum or pixels follow.
    return header + std::string("\x08\x02\0\0\0", 5);
}

// Makes the files that the cases below refer to by name. They are written anew for each case, so
// one that did damage a file could not affect the next.
class PlotFailureTest : public ::testing::TestWithParam<ToolFailure> {
protected:
    void SetUp() override {
        WriteFile("results.txt", kResults);
        WriteFile("samples.txt", kSamples);
        WriteFile("not-an-image.png", "0 0 1 1\n");
        WriteFile("old.png", "the previous picture");
        WriteFile("huge.png", PngHeader(20000, 20000));
        WriteStripedMap("map.png");
        // A JPEG's first bytes, and a PNG that stops inside its pixels.
        WriteFile("map.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(200, '\0'));
        // Has to come after the map is written, since it cuts that very file in half.
        const std::string png = ReadFile("map.png");
        WriteFile("cut.png", png.substr(0, png.size() / 2));
        // Stays empty. Cases use it as a step in a path, as an input that is no file and as an
        // output that cannot be created.
        ASSERT_EQ(mkdir("folder", 0755), 0);
        // Writing through this link would overwrite the samples, so the tool must see where an
        // output leads.
        ASSERT_EQ(symlink("samples.txt", "samples-link"), 0);
        // A second name for the same file. Resolving paths does not show that, so the files
        // themselves have to be compared.
        ASSERT_EQ(link("map.png", "map-hard-link"), 0);
    }
    TempDir dir;
};

TEST_P(PlotFailureTest, SaysWhyAndLeavesEveryFileAsItWas) {
    ExpectFailure(GetParam(), dir.Path());
    // The folder starts out empty, so an entry here would be something the failed run left behind.
    EXPECT_TRUE(ListFolder(dir.File("folder")).empty());
}

// Mistakes in the command line, which exit with 2. The text is a part of the message, not the
// whole. A trailing comma in "numbers," makes an empty layer name, and 1e400 is beyond the range
// of a double. In PictureAndRowsInOneFile neither output exists yet, so there is no file to
// compare, and the two spellings must be recognised as one place from their paths.
INSTANTIATE_TEST_SUITE_P(
    Usage, PlotFailureTest,
    ::testing::Values(
        ToolFailure{"NoArguments", {}, 2, "no results file"},
        ToolFailure{
            "UnknownOption", {"results.txt", "--colour", "-o", "p.png"}, 2, "unknown option '--colour'"},
        ToolFailure{"UnknownShortOption", {"results.txt", "-x", "--stats"}, 2, "unknown option '-x'"},
        ToolFailure{"SwitchGivenAValue", {"results.txt", "--stats=3"}, 2, "option '--stats' takes no value"},
        ToolFailure{"MissingValue", {"results.txt", "-o"}, 2, "option '-o' needs a value"},
        ToolFailure{"TwoResultsIntoOnePicture", {"results.txt", "samples.txt", "-o", "p.png"}, 2, "is no folder"},
        ToolFailure{"NothingToDo", {"results.txt", "--samples", "samples.txt"}, 2, "nothing to do"},
        ToolFailure{
            "UnknownLayer", {"results.txt", "--stats", "--hide", "numbers,grid"}, 2, "unknown layer 'grid'"},
        ToolFailure{"EmptyLayer", {"results.txt", "--stats", "--hide", "numbers,"}, 2, "unknown layer ''"},
        ToolFailure{"ZeroScale", {"results.txt", "--stats", "--pixels-per-metre", "0"}, 2, "not a positive"},
        ToolFailure{
            "NegativeScale", {"results.txt", "--stats", "--pixels-per-metre", "-3"}, 2, "not a positive"},
        ToolFailure{
            "ScaleWithUnit", {"results.txt", "--stats", "--pixels-per-metre", "12px"}, 2, "not a positive"},
        ToolFailure{
            "InfiniteScale", {"results.txt", "--stats", "--pixels-per-metre", "inf"}, 2, "not a positive"},
        ToolFailure{"NanScale", {"results.txt", "--stats", "--pixels-per-metre", "nan"}, 2, "not a positive"},
        ToolFailure{"HexadecimalScale", {"results.txt", "--stats", "--pixels-per-metre", "0x10"}, 2,
                    "not a positive"},
        ToolFailure{"ScaleOutOfRange", {"results.txt", "--stats", "--pixels-per-metre", "1e400"}, 2,
                    "not a positive"},
        ToolFailure{"OutputTwice", {"results.txt", "-o", "a.png", "--output", "b.png"}, 2, "more than once"},
        ToolFailure{"EmptyOutputName", {"results.txt", "-o", ""}, 2, "non-empty value"},
        ToolFailure{"OutputIsResults", {"results.txt", "-o", "results.txt"}, 2, "never overwritten"},
        ToolFailure{"OutputIsResultsByAnotherPath",
                    {"results.txt", "-o", "folder/../results.txt"},
                    2,
                    "never overwritten"},
        ToolFailure{"OutputLinksToSamples",
                    {"results.txt", "--samples", "samples.txt", "-o", "samples-link"},
                    2,
                    "never overwritten"},
        ToolFailure{"RowsOnHardLinkedMap",
                    {"results.txt", "--map", "map.png", "--rows-csv", "map-hard-link"},
                    2,
                    "never overwritten"},
        ToolFailure{"PictureAndRowsInOneFile",
                    {"results.txt", "-o", "both", "--rows-csv", "./folder/../both"},
                    2,
                    "cannot both go to"}),
    CaseNamed());

// The command line is in order here but a file is not, so these exit with 1. Where the expected
// text stops after a colon, the reason that follows is left open. MapNotAnImage aims at old.png, a
// picture that must survive the failure. /dev/zero never sends a newline, so a reader waiting for
// the end of a line would not stop by itself. The huge map has 20000 * 20000 = 400 million pixels
// against a limit of 25 million.
INSTANTIATE_TEST_SUITE_P(
    Files, PlotFailureTest,
    ::testing::Values(ToolFailure{"MissingResults",
                                  {"absent.txt", "-o", "p.png"},
                                  1,
                                  "cannot read results file 'absent.txt': No such file or directory"},
                      ToolFailure{"ResultsIsAFolder",
                                  {"folder", "--stats"},
                                  1,
                                  "cannot read results file 'folder': Is a directory"},
                      ToolFailure{"MissingSamples",
                                  {"results.txt", "--samples", "absent.txt", "-o", "p.png"},
                                  1,
                                  "cannot read samples file 'absent.txt': No such file or directory"},
                      ToolFailure{"MissingMap",
                                  {"results.txt", "--map", "absent.png", "-o", "p.png"},
                                  1,
                                  "cannot read map 'absent.png': No such file or directory"},
                      ToolFailure{"MapNotAnImage",
                                  {"results.txt", "--map", "not-an-image.png", "-o", "old.png"},
                                  1,
                                  "cannot read map 'not-an-image.png': "},
                      ToolFailure{"MapIsAnotherKindOfImage",
                                  {"results.txt", "--map", "map.jpg", "-o", "p.png"},
                                  1,
                                  "cannot read map 'map.jpg': not a PNG or BMP file"},
                      ToolFailure{"MapCutShort",
                                  {"results.txt", "--map", "cut.png", "-o", "p.png"},
                                  1,
                                  "cannot read map 'cut.png': "},
                      ToolFailure{"ResultsThatNeverEnd",
                                  {"/dev/zero", "--stats"},
                                  1,
                                  "cannot read results file '/dev/zero': 64 MiB went by without a usable line"},
                      ToolFailure{"SamplesThatNeverEnd",
                                  {"results.txt", "--samples", "/dev/zero", "--stats"},
                                  1,
                                  "cannot read samples file '/dev/zero': 64 MiB went by without a usable line"},
                      ToolFailure{"MapTooLarge",
                                  {"results.txt", "--map", "huge.png", "-o", "p.png"},
                                  1,
                                  "cannot read map 'huge.png': 20000 x 20000 pixels; a map may have at most 25 million"},
                      ToolFailure{"OutputFolderMissing",
                                  {"results.txt", "-o", "nowhere/p.png"},
                                  1,
                                  "cannot create 'nowhere/p.png': No such file or directory"},
                      ToolFailure{"OutputIsAFolder",
                                  {"results.txt", "--rows-csv", "folder"},
                                  1,
                                  "cannot create 'folder': Is a directory"},
                      ToolFailure{"DeviceFull",
                                  {"results.txt", "--rows-csv", "/dev/full"},
                                  1,
                                  "cannot write '/dev/full': No space left on device"}),
    CaseNamed());

// Both outputs exist beforehand with contents that are neither a picture nor a CSV header, so the
// checks below cannot pass on the old files.
TEST(PlotOutput, ReplacesAnOldFileAndLeavesNothingElse) {
    TempDir dir;
    WriteFile("results.txt", kTriangles);
    WriteFile("plot.png", "the previous picture");
    WriteFile("rows.csv", "old rows");
    const ToolRun run = RunTool({"results.txt", "-o", "plot.png", "--rows-csv", "rows.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PixelImage drawn;
    EXPECT_TRUE(LoadImageFile("plot.png", drawn));
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // file begins with the header.
    EXPECT_EQ(ReadFile("rows.csv").rfind("row,x1,", 0), 0u);
    auto names = ListFolder(dir.Path());
    // A folder lists its entries in no fixed order.
    std::sort(names.begin(), names.end());
    // The exact list also catches a temporary file left beside the outputs.
    EXPECT_EQ(names, (std::vector<std::string>{"plot.png", "results.txt", "rows.csv"}));
}

}  // namespace
