// quivale-plot's error map and cell table: the cells held against NumPy's
// floor division and figures on generated files (edges, negative
// coordinates), each cell's colour read back through the legend, the layers,
// and the refusals of the options and of the zones and walls files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chart_reading.h"
#include "plot_cases.h"
#include "plot_tool_run.h"
#include "support/image_files.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";

std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        rows.emplace_back();
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) rows.back().push_back(field);
        if (!line.empty() && line.back() == ',') rows.back().push_back("");
    }
    return rows;
}

// Rows whose true points spread over a few cells of 17 pixels on both sides
// of the plan's origin, many on the cells' edges; estimates nearby.
std::string GeneratedRows(unsigned seed, int n) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> place(-40, 120), edge(-2, 7), noise(-30, 30);
    std::bernoulli_distribution onEdge(0.3);
    std::string text;
    for (int i = 0; i < n; ++i) {
        int x = onEdge(random) ? 17 * edge(random) : place(random);
        const int y = onEdge(random) ? 17 * edge(random) : place(random);
        if (x == -1) x = -2;  // -1 would end the table
        text += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + noise(random)) + " " +
                std::to_string(y + noise(random)) + "\n";
    }
    return text;
}

// The cells by NumPy: floor division of the true points, the groups of at
// least `min` rows by row then column, and their figures.
constexpr const char* kCellsPeer = R"(
import sys
import numpy as np
side, least = int(sys.argv[2]), int(sys.argv[3])
rows = np.array([[int(v) for v in line.split()] for line in open(sys.argv[1]) if line.strip()])
col, row = np.floor_divide(rows[:, 0], side), np.floor_divide(rows[:, 1], side)
e = np.hypot(rows[:, 2] - rows[:, 0], rows[:, 3] - rows[:, 1])
for r, c in sorted(set(zip(row.tolist(), col.tolist()))):
    x = e[(row == r) & (col == c)]
    if len(x) < least: continue
    figures = [len(x), x.mean(), np.median(x), np.sqrt(np.mean(x * x)), np.percentile(x, 90), x.max(),
               x.std(), x.std(ddof=1) if len(x) > 1 else 0.0, x.min(), np.percentile(x, 50), np.percentile(x, 95)]
    print(c, r, (c + 0.5) * side, (r + 0.5) * side, " ".join(repr(float(v)) for v in figures))
)";

TEST(CellsAgainstNumPy, EveryCellShownAndItsFiguresAreNumPys) {
    TempDir dir;
    for (const auto& [seed, least] : {std::pair{1u, 1}, {2u, 3}, {3u, 5}}) {
        WriteFile("rows.txt", GeneratedRows(seed, 900));
        const ToolRun run = RunTool({"rows.txt", "--cells-csv", "-", "--cell-px", "17", "--min-rows",
                                     std::to_string(least), "--stats-all"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto ours = CsvRows(run.out);
        ASSERT_FALSE(ours.empty());
        // --stats-all adds the standard's figures after these (the error vector's are
        // empty in a cell: its rows' vectors are not taken there).
        EXPECT_EQ(run.out.substr(0, run.out.find(",iqr,")),
                  "column,row,x_px,y_px,unit,rows,mean,median,rmse,p90,max,std,std1,min,ce50,ce95");
        const ProgramRun peer =
            RunProgram({kPython, "-c", kCellsPeer, dir.File("rows.txt"), "17", std::to_string(least)}, {}, 120);
        ASSERT_EQ(peer.exitCode, 0) << "NumPy is needed (tools/deps.sh test installs python3-numpy): " << peer.err;
        std::istringstream expected(peer.out);
        std::size_t line = 1;
        for (std::string want; std::getline(expected, want); ++line) {
            ASSERT_LT(line, ours.size()) << "a cell missing: " << want;
            std::istringstream fields(want);
            std::vector<double> numbers;
            for (double v; fields >> v;) numbers.push_back(v);
            const auto& got = ours[line];
            ASSERT_EQ(got.size(), 16u + 11);
            EXPECT_EQ(got[4], "px");
            for (std::size_t k = 0; k < numbers.size(); ++k) {
                const double value = std::stod(got[k < 4 ? k : k + 1]);
                EXPECT_NEAR(value, numbers[k], 1e-12 * std::max(1.0, std::abs(numbers[k])))
                    << "seed " << seed << " cell line " << line << " column " << k;
            }
        }
        EXPECT_EQ(line, ours.size()) << "cells that NumPy does not show";
    }
}

// The cells' centres by the formulas, in fractions: each input point binned
// to its cell (a frame's points first to their pixel: column
// floor((x - ox) / r), row H - 1 - floor((y - oy) / r)), every cell with a
// point shown, each centre the double nearest x = ox + (col + 1/2) c r,
// y = oy + (H - (row + 1/2) c) r, or without a frame the pixels' centre over
// the pixels per metre. Prints what differs, then "cells N".
constexpr const char* kCentresPeer = R"(
import csv, sys
from fractions import Fraction as F
table, points, c, scale = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
cells = {}
if len(scale) == 4:
    ox, oy, r, h = F(scale[0]), F(scale[1]), F(scale[2]), int(scale[3])
    for p in csv.DictReader(open(points)):
        x, y = F(p['x_true']), F(p['y_true'])
        col, row = (x - ox) // r, h - 1 - (y - oy) // r
        key = (col // c, row // c)
        cells[key] = (ox + (key[0] + F(1, 2)) * c * r, oy + (h - (key[1] + F(1, 2)) * c) * r)
    names = 'x_frame_m', 'y_frame_m'
else:
    ppm = F(scale[0])
    for line in open(points):
        x, y = (int(v) for v in line.split()[:2])
        key = (x // c, y // c)
        cells[key] = ((key[0] + F(1, 2)) * c / ppm, (key[1] + F(1, 2)) * c / ppm)
    names = 'x_m', 'y_m'
shown = list(csv.DictReader(open(table)))
for cell in shown:
    key = (int(cell['column']), int(cell['row']))
    if key not in cells: print('a cell without points', key); continue
    want = cells.pop(key)
    for name, value in zip(names, want):
        if float(cell[name]) != float(value): print(key, name, cell[name], 'is not', float(value))
for key in cells: print('a cell missing', key)
print('cells', len(shown))
)";

// The centres of --cells-csv: with a frame in its metres (y up from its
// origin), under the names x_frame_m, y_frame_m; with --pixels-per-metre,
// metres from the plan's top left (y down) as x_m, y_m. Frames with origins
// off 0, one written with many digits and an exponent, on a plan of its own
// height and on the built-in one.
TEST(CellsCsv, CentresInTheFramesMetresOrFromThePlansTopLeft) {
    struct Case {
        const char* name;
        const char *originX, *originY, *resolution;  // none: --pixels-per-metre 12.5
        int height;                                   // of --map; 0 for the built-in plan's 696
    };
    TempDir dir;
    for (const Case& c : {Case{"Frame", "-12.35", "7.1", "0.05", 240},
                          Case{"FrameOfManyDigits", "-1234.5678901234567", "0.1", "2.5e-2", 0},
                          Case{"PixelsPerMetre", nullptr, nullptr, nullptr, 240}}) {
        SCOPED_TRACE(c.name);
        const int height = c.height == 0 ? 696 : c.height;
        std::vector<std::string> args = {"in", "--cells-csv", "cells.csv", "--cell-px", "7", "--min-rows", "1"};
        if (c.height != 0) {
            ASSERT_TRUE(SavePng(dir.File("plan.png"), {320, c.height, std::vector<raster::Pixel>(320u * c.height, ~0u)}));
            args.insert(args.end(), {"--map", "plan.png"});
        }
        std::mt19937 random(7);
        std::uniform_int_distribution<int> across(0, 320 * 40 - 1), down(0, height * 40 - 1);
        std::vector<std::string> scale;
        if (c.resolution != nullptr) {
            WriteFile("plan.yaml", std::string("resolution: ") + c.resolution + "\norigin: [" + c.originX + ", " +
                                       c.originY + ", 0]\n");
            // Points in metres over the plan, a fortieth of a pixel apart.
            const double r = std::stod(c.resolution), ox = std::stod(c.originX), oy = std::stod(c.originY);
            std::string points = "x_true,y_true,x_est,y_est\n";
            for (int i = 0; i < 300; ++i) {
                char line[128];
                std::snprintf(line, sizeof line, "%.6f,%.6f,0,0\n", ox + across(random) * r / 40, oy + down(random) * r / 40);
                points += line;
            }
            WriteFile("in", points);
            args.insert(args.end(), {"--points", "in", "--frame", "plan.yaml"});
            args.erase(args.begin());
            scale = {c.originX, c.originY, c.resolution, std::to_string(height)};
        } else {
            std::string rows;
            for (int i = 0; i < 300; ++i) rows += std::to_string(across(random) / 40) + " " + std::to_string(down(random) / 40) + " 0 0\n";
            WriteFile("in", rows);
            args.insert(args.end(), {"--pixels-per-metre", "12.5"});
            scale = {"12.5"};
        }
        const ToolRun run = RunTool(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string header = ReadFile("cells.csv").substr(0, ReadFile("cells.csv").find(",unit,"));
        EXPECT_EQ(header, c.resolution ? "column,row,x_px,y_px,x_frame_m,y_frame_m" : "column,row,x_px,y_px,x_m,y_m");
        std::vector<std::string> peer = {kPython, "-c", kCentresPeer, dir.File("cells.csv"), dir.File("in"), "7"};
        peer.insert(peer.end(), scale.begin(), scale.end());
        const ProgramRun fractions = RunProgram(peer, {}, 120);
        ASSERT_EQ(fractions.exitCode, 0) << fractions.err;
        EXPECT_EQ(fractions.out.rfind("cells ", 0), 0u) << fractions.out;
        EXPECT_GT(std::stoi(fractions.out.substr(fractions.out.rfind(' '))), 100);
    }
}

DecodedPng Png(const std::string& path) {
    const std::string bytes = ReadFile(path);
    return DecodePng(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// The plan with nothing over it, then the map with its cells: each cell is
// its colour where the plan is white, and that colour read on the legend's
// bar gives back the cell's median within a bar step.
TEST(ErrorMap, EachCellsColourReadOnTheLegendIsItsFigure) {
    TempDir dir;
    // Cells (5, 5) and (6, 5) of 20 pixels with errors 1, 2, 3 and 6, 8, 10;
    // the 95th percentile of all six is 9.5.
    WriteFile("rows.txt", "101 101 102 101\n105 110 105 112\n118 118 121 118\n"
                          "121 101 127 101\n130 105 130 113\n139 119 129 119\n");
    ASSERT_EQ(RunTool({"rows.txt", "--error-map", "plan.png", "--hide", "cells,dots,legend"}).exitCode, 0);
    const ToolRun run = RunTool({"rows.txt", "--error-map", "map.png", "--hide", "dots"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const DecodedPng plan = Png("plan.png"), map = Png("map.png");
    ASSERT_EQ(map.width, 521);
    ASSERT_EQ(map.height, 696);
    // The bar: 128 columns in a row whose ends are the colour map's ends.
    int barLeft = -1, barY = -1;
    for (int y = 0; y < 80 && barLeft < 0; ++y)
        for (int x = 300; x + 127 < map.width && barLeft < 0; ++x)
            if (map.At(x, y) == 0x440154u && map.At(x + 127, y) == 0xFDE725u) barLeft = x, barY = y;
    ASSERT_GE(barLeft, 0) << "no legend bar";
    const auto barReading = [&](std::uint32_t colour) {
        int best = 0;
        double bestDistance = 1e9;
        for (int x = 0; x < 128; ++x) {
            const std::uint32_t c = map.At(barLeft + x, barY);
            const double d = std::hypot(std::hypot(double(c >> 16) - double(colour >> 16),
                                                   double((c >> 8) & 255) - double((colour >> 8) & 255)),
                                        double(c & 255) - double(colour & 255));
            if (d < bestDistance) bestDistance = d, best = x;
        }
        return best / 127.0 * 9.5;
    };
    for (const auto& [column, median] : {std::pair{5, 2.0}, {6, 8.0}}) {
        int seen = 0;
        for (int y = 100; y < 120; ++y)
            for (int x = column * 20; x < column * 20 + 20; ++x) {
                if (plan.At(x, y) != 0xFFFFFFu) continue;
                EXPECT_NEAR(barReading(map.At(x, y)), median, 9.5 / 127) << x << "," << y;
                ++seen;
            }
        EXPECT_GT(seen, 100) << "cell " << column;
    }
    // Outside the cells the plan is as it was.
    EXPECT_EQ(map.At(300, 300), plan.At(300, 300));
    EXPECT_EQ(map.At(99, 110), plan.At(99, 110));
}

// The error map of any plan the plot takes, in every format: one smaller
// than any chart and one wider than cairo's images, whose far cell is
// painted too.
TEST(ErrorMap, OfAnyPlanThePlotTakes) {
    TempDir dir;
    WriteFile("rows.txt", "5 5 7 7\n6 6 8 9\n7 7 9 9\n39001 21 39010 25\n");
    for (const auto& [width, height] : {std::pair{40, 30}, {40000, 30}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const PixelImage white{width, height, std::vector<raster::Pixel>(std::size_t(width) * height, 0xFFFFFFFFu)};
        ASSERT_TRUE(SavePng(dir.File("plan.png"), white));
        for (const char* name : {"map.png", "map.svg", "map.pdf"}) {
            const ToolRun run = RunTool({"rows.txt", "--map", "plan.png", "--error-map", name, "--cell-px", "10",
                                         "--min-rows", "1", "--hide", "legend"});
            ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
        }
        PixelImage map;
        ASSERT_TRUE(LoadImageFile(dir.File("map.png"), map));
        ASSERT_EQ(map.width, width);
        ASSERT_EQ(map.height, height);
        EXPECT_NE(map.At(1, 1), 0xFFFFFFFFu);  // the cell of the first three rows
        if (width > 39000) {
            EXPECT_NE(map.At(39009, 28), 0xFFFFFFFFu);
        }
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        EXPECT_NE(ReadFile("map.svg").find("width=\"" + std::to_string(width) + "px\" height=\"" +
                                           std::to_string(height) + "px\""),
                  std::string::npos);
        const ProgramRun info = RunProgram({"/usr/bin/pdfinfo", dir.File("map.pdf")});
        std::istringstream page(info.out.substr(std::min(info.out.size(), info.out.find("Page size:") + 10)));
        std::string w, by, h;
        page >> w >> by >> h;
        EXPECT_EQ(w + " x " + h, size) << info.out;
    }
}

// -o with --zones: the plot as ever, each ring outlined over it, corner to
// corner by the one-pixel line, as the viewer's --zones draws it.
TEST(ZonesOnThePlot, AreOutlinedAndNothingElseChanges) {
    TempDir dir;
    WriteFile("rows.txt", "120 130 140 150\n300 300 310 320\n");
    WriteFile("zones.txt", "zone hall\n(100,100) (200,100) (200,150) (100,150)\nzone slant\n300 400 340 420 300 440\n");
    ASSERT_EQ(RunTool({"rows.txt", "-o", "plain.png"}).exitCode, 0);
    const ToolRun run = RunTool({"rows.txt", "-o", "zoned.png", "--zones", "zones.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const DecodedPng plain = Png("plain.png"), zoned = Png("zoned.png");
    ASSERT_EQ(zoned.width, plain.width);
    int outlined = 0, changed = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const bool onHall = (x >= 100 && x <= 200 && (y == 100 || y == 150)) || (y >= 100 && y <= 150 && (x == 100 || x == 200));
            if (onHall) {
                EXPECT_EQ(zoned.At(x, y), 0xD55E00u) << x << "," << y;
            }
            if (zoned.At(x, y) == plain.At(x, y)) continue;
            ++changed;
            outlined += zoned.At(x, y) == 0xD55E00u ? 1 : 0;
        }
    EXPECT_EQ(outlined, changed);  // only outline pixels differ
    EXPECT_GT(changed, 2 * (100 + 50) + 60);  // the hall's border and the slanted ring's
}

class WhereRefusals : public ::testing::TestWithParam<ToolFailure> {
protected:
    void SetUp() override {
        WriteFile("rows.txt", "10 10 12 12\n20 20 25 25\n");
        WriteFile("zones.txt", "zone a\n0 0 1.5 0 1 1\n");
        WriteFile("small.png", ReadFile(QUIVALE_SOURCE_DIR "/packaging/quivale-viewer-48.png"));
    }
    TempDir dir;
};

TEST_P(WhereRefusals, AreOneLineAndWriteNothing) { ExpectFailure(GetParam(), dir.Path()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, WhereRefusals,
    ::testing::Values(
        ToolFailure{"CellInMetresWithoutAScale", {"rows.txt", "--error-map", "m.png", "--cell", "2"}, 2,
                    "--cell is in metres and needs a scale"},
        ToolFailure{"CellTwice", {"rows.txt", "--error-map", "m.png", "--cell", "2", "--cell-px", "9",
                                  "--pixels-per-metre", "20"}, 2, "--cell and --cell-px both give"},
        ToolFailure{"CellUnderAPixel", {"rows.txt", "--error-map", "m.png", "--cell", "0.01", "--pixels-per-metre",
                                        "20"}, 2, "--cell 0.01 comes to 0.2 plan pixels"},
        ToolFailure{"CellPixelsNotWhole", {"rows.txt", "--error-map", "m.png", "--cell-px", "2.5"}, 2,
                    "--cell-px: '2.5' is not a whole number"},
        ToolFailure{"NoRows", {"rows.txt", "--error-map", "m.png", "--min-rows", "0"}, 2, "--min-rows: '0'"},
        ToolFailure{"UnknownFigure", {"rows.txt", "--error-map", "m.png", "--cell-figure", "p90"}, 2,
                    "--cell-figure: 'p90' is none of median, mean, p75, max, floor_hit, count"},
        ToolFailure{"FloorHitWithoutFloors", {"rows.txt", "--error-map", "m.png", "--cell-figure", "floor_hit"}, 2,
                    "--cell-figure floor_hit needs floors"},
        ToolFailure{"CellWithoutAMap", {"rows.txt", "--stats", "--cell-px", "9"}, 2,
                    "--cell-px needs --error-map FILE or --cells-csv FILE"},
        ToolFailure{"TopWithoutAMap", {"rows.txt", "--cells-csv", "c.csv", "--error-max", "3"}, 2,
                    "--error-max needs --error-map FILE"},
        ToolFailure{"VectorsWithoutAMap", {"rows.txt", "--stats", "--error-map-vectors"}, 2,
                    "--error-map-vectors needs --error-map FILE"},
        ToolFailure{"MapOfTwoFiles", {"rows.txt", "rows.txt", "--error-map", "m.png"}, 2,
                    "--error-map draws one results file; 2 are given"},
        ToolFailure{"TwoKindsOfWalls", {"rows.txt", "--stats", "--walls", "small.png", "--walls-from-map"}, 2,
                    "--walls and --walls-from-map both give the walls"},
        ToolFailure{"UnknownLayer", {"rows.txt", "--error-map", "m.png", "--hide", "arrows"}, 2,
                    "of the error map: cells, dots, vectors, zones, walls, legend"},
        ToolFailure{"MapOnAZonesFile", {"rows.txt", "--zones", "zones.txt", "--error-map", "zones.txt"}, 2, "zones.txt"},
        ToolFailure{"BadZonesFile", {"rows.txt", "--stats", "--zones", "zones.txt"}, 1,
                    "zones file 'zones.txt' line 2: '1.5' is not a whole pixel coordinate"},
        ToolFailure{"MissingZonesFile", {"rows.txt", "--stats", "--zones", "none.txt"}, 1,
                    "cannot read zones file 'none.txt': No such file or directory"},
        ToolFailure{"WallsOfAnotherSize", {"rows.txt", "--stats", "--walls", "small.png"}, 1,
                    "walls mask 'small.png': 48 x 48 pixels; the plan is 521 x 696"},
        ToolFailure{"AbbreviationOfSeveral", {"rows.txt", "--error", "m.png"}, 2,
                    "option '--error' is ambiguous: it starts --error-max, --error-map-vectors, --error-plot, --error-map"},
        ToolFailure{"WallsNoImage", {"rows.txt", "--stats", "--walls", "rows.txt"}, 1,
                    "cannot read walls mask 'rows.txt': not a PNG or BMP file"}),
    CaseNamed());

}  // namespace
