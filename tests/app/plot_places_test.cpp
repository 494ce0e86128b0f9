// The figures of walls and zones through quivale-plot: in_wall and
// crosses_wall against a plain recomputation (the mask read at each
// estimate; each step drawn onto the whole plan by the rasterizer's line,
// its end pixel added), the rows' flags, and each zone's figures and
// zone_hit against NumPy over the rows an exact even-odd count puts in it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "image/png_encode.h"
#include "platform/raster/raster.h"
#include "plot_tool_run.h"
#include "support/temp_dir.h"

namespace {

using Json = nlohmann::json;
// The mask and the plan share this size, and PlainCrosses draws into a buffer of exactly kW by kH
// pixels, so a mask of another size would need that helper changed too.
constexpr int kW = 90, kH = 60;
// kWall is both the mask's wall colour and the colour PlainCrosses draws with. Its buffer starts
// filled with 0, so kWall must not be 0, or blank pixels would count as drawn.
constexpr raster::Pixel kWall = raster::MakePixel(0, 0, 0), kFloor = raster::MakePixel(255, 255, 255);

void WritePng(const std::string& path, const PixelImage& image) {
    const std::vector<unsigned char> bytes = EncodePng(image);
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// The bounds are tested before the pixel is read, so a point off the mask counts as no wall. The
// estimates need this: they run from -10 to 100 across a mask 90 wide.
bool Dark(const PixelImage& mask, int x, int y) {
    return x >= 0 && y >= 0 && x < mask.width && y < mask.height && mask.At(x, y) == kWall;
}

// Slow on purpose: the step goes onto a blank buffer as large as the plan, and then every pixel is
// looked at. The ends may lie off the plan.
bool PlainCrosses(const PixelImage& mask, int x0, int y0, int x1, int y1) {
    std::vector<raster::Pixel> drawn(std::size_t(kW) * kH, 0);
    raster::Line(raster::MakeTarget(drawn.data(), kW, kH, kW), {1, kWall}, x0, y0, x1, y1);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (drawn[std::size_t(y * kW + x)] == kWall && Dark(mask, x, y)) return true;
    // A step that ends on a wall therefore crosses it, whatever the drawn line covers. So any row
    // after the first that is in a wall is also flagged as crossing one.
    return Dark(mask, x1, y1);
}

TEST(WallFigures, AreThePlainSharesOfRowsAndSteps) {
    TempDir dir;
    // The fixed seed repeats the same mask and estimates on every run with one standard library.
    // Another library may draw other values from the distributions, which is why the counts at the
    // end are held only to loose lower bounds.
    std::mt19937 random(305);
    PixelImage mask{kW, kH, std::vector<raster::Pixel>(std::size_t(kW) * kH, kFloor)};
    std::bernoulli_distribution wall(0.08);
    for (raster::Pixel& p : mask.pixels) p = wall(random) ? kWall : kFloor;
    WritePng("walls.png", mask);
    WritePng("plan.png", PixelImage{kW, kH, std::vector<raster::Pixel>(std::size_t(kW) * kH, kFloor)});
    // Ten pixels beyond each side of the plan, so about two in five estimates fall outside it. In
    // a wall are then about 400 * 0.6 * 0.08 = 19 rows.
    std::uniform_int_distribution<int> x(-10, 100), y(-10, 70);
    std::string rows;
    std::vector<std::pair<int, int>> estimates;
    for (int i = 0; i < 400; ++i) {
        estimates.push_back({x(random), y(random)});
        // The true position stays at 5 5, because only the estimates, the last two numbers, matter
        // to the wall figures.
        rows += "5 5 " + std::to_string(estimates.back().first) + " " + std::to_string(estimates.back().second) + "\n";
    }
    WriteFile("rows.txt", rows);
    // The figures go to a file and the rows to standard output, so that a single run gives both
    // and they can be held to the same counts.
    const ToolRun run = RunTool({"rows.txt", "--map", "plan.png", "--walls", "walls.png", "--stats-json", "json",
                                 "--rows-csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::size_t inWall = 0, crossing = 0;
    std::istringstream csv(run.out);
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "row,x1,y1,x2,y2,distance_px,in_wall,crosses_wall");
    for (std::size_t i = 0; i < estimates.size(); ++i) {
        const auto [ex, ey] = estimates[i];
        const bool in = Dark(mask, ex, ey);
        // A step joins an estimate to the one in the row before, so the first row has none.
        const bool crosses = i > 0 && PlainCrosses(mask, estimates[i - 1].first, estimates[i - 1].second, ex, ey);
        inWall += in ? 1 : 0;
        crossing += crosses ? 1 : 0;
        ASSERT_TRUE(std::getline(csv, line));
        // The inner rfind gives the last comma and the outer one the comma before it, so the last
        // two cells remain: of "1,5,5,7,9,4.472,0,1" it keeps ",0,1".
        const std::string flags = line.substr(line.rfind(',', line.rfind(',') - 1));
        // The first row's crosses_wall cell must be empty rather than 0, as no step leads to it.
        EXPECT_EQ(flags, std::string(in ? ",1," : ",0,") + (i == 0 ? "" : crosses ? "1" : "0")) << "row " << i + 1;
    }
    const Json json = Json::parse(ReadFile("json"));
    EXPECT_EQ(json["files"][0]["figures"]["in_wall"].get<double>(), double(inWall) / double(estimates.size()));
    // 400 rows make 399 steps, so this share has a smaller divisor than in_wall. Both are compared
    // exactly, which needs the JSON to carry every digit of the double.
    EXPECT_EQ(json["files"][0]["figures"]["crosses_wall"].get<double>(), double(crossing) / double(estimates.size() - 1));
    EXPECT_GT(crossing, 100u);  // the walls are met often enough to matter
    EXPECT_GT(inWall, 5u);
}

// Membership by the edge rule made exact: the point moved by (1/1000,
// 1/1000000) lies on no edge of corners under 1000 apart, and there an
// even-odd count of the crossings in fractions decides; then NumPy.
constexpr const char* kZonesPeer = R"(
import json, sys
from fractions import Fraction as F
import numpy as np
zones = json.load(open(sys.argv[1]))
rows = [[int(v) for v in line.split()] for line in open(sys.argv[2]) if line.strip()]
def inside(rings, x, y):
    px, py, odd = x + F(1, 1000), y + F(1, 1000000), False
    for ring in rings:
        for (ax, ay), (bx, by) in zip(ring, ring[1:] + ring[:1]):
            if (ay < py) != (by < py) and px < ax + (py - ay) * F(bx - ax, by - ay):
                odd = not odd
    return odd
out = []
for name, rings in zones:
    members = [r for r in rows if inside(rings, r[0], r[1])]
    e = np.array([np.hypot(r[2] - r[0], r[3] - r[1]) for r in members])
    hit = [inside(rings, r[2], r[3]) for r in members]
    out.append([len(members)] + ([float(e.mean()), float(np.median(e)), float(np.percentile(e, 90)), float(e.max()),
                                  sum(hit) / len(hit)] if members else []))
print(json.dumps(out))
)";

TEST(ZoneFigures, AreNumPysOverTheRowsTheExactRulePutsInEachZone) {
    TempDir dir;
    // A room with a hole, a slanted room sharing its edge, a zone of two
    // crossing rings; rows on a grid that hits edges and corners.
    const Json zones = Json::parse(R"([
        ["room", [[[0, 0], [60, 0], [60, 40], [0, 40]], [[20, 10], [40, 10], [40, 30], [20, 30]]]],
        ["slant", [[[60, 0], [100, 20], [60, 40]]]],
        ["bow tie", [[[0, 50], [40, 90], [40, 50], [0, 90]]]]
    ])");
    // The tool's text format and the peer's JSON are both made from the one zones value, so the
    // two programs cannot be given different shapes. A zone is its name line and then a line of
    // "x,y " corners for each ring.
    std::string zonesFile;
    for (const auto& zone : zones) {
        zonesFile += "zone " + zone[0].get<std::string>() + "\n";
        for (const auto& ring : zone[1]) {
            for (const auto& corner : ring) zonesFile += std::to_string(corner[0].get<int>()) + "," + std::to_string(corner[1].get<int>()) + " ";
            zonesFile += "\n";
        }
    }
    WriteFile("zones.txt", zonesFile);
    WriteFile("zones.json", zones.dump());
    std::mt19937 random(18);
    std::uniform_int_distribution<int> jitter(-12, 12);
    std::string rows;
    // 21 by 23 points, 483 rows. One of them is 60 20, on the edge that room and slant share:
    // moved right by 1/1000 it leaves the room and belongs to slant alone.
    for (int y = -5; y <= 95; y += 5)
        for (int x = -5; x <= 105; x += 5)
            if (x != -1) rows += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + jitter(random)) + " " +
                                 std::to_string(y + jitter(random)) + "\n";
    WriteFile("rows.txt", rows);
    const ToolRun run = RunTool({"rows.txt", "--zones", "zones.txt", "--stats-json", "-", "--percentiles", "90"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json ours = Json::parse(run.out)["files"][0]["zones"];
    // The peer reads the same rows.txt as the tool, so the random jitter need not be known here.
    const ProgramRun peer = RunProgram({"/usr/bin/python3", "-c", kZonesPeer, dir.File("zones.json"), dir.File("rows.txt")}, {}, 120);
    ASSERT_EQ(peer.exitCode, 0) << "NumPy is needed (tools/deps.sh test installs python3-numpy): " << peer.err;
    const Json expected = Json::parse(peer.out);
    ASSERT_EQ(ours.size(), 3u);
    // Both results list the zones in the order they were written, so one index serves for ours,
    // expected and zones.
    for (std::size_t z = 0; z < 3; ++z) {
        const Json& figures = ours[z]["figures"];
        EXPECT_EQ(ours[z]["name"], zones[z][0]);
        // Checked before the figures, since a zone with other members would make all of them
        // differ.
        ASSERT_EQ(figures["rows"].get<int>(), expected[z][0].get<int>()) << zones[z][0];
        // The peer gives nothing but the count for a zone without members, so this also makes sure
        // that the entries read below exist.
        ASSERT_GT(expected[z][0].get<int>(), 5);
        // In the order of the peer's list, whose entry 0 is the count: name k belongs to entry k +
        // 1, and entry 5 is the share of hits.
        const char* names[] = {"mean", "median", "p90", "max"};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(figures[names[k]]["px"].get<double>(), expected[z][k + 1].get<double>(), 1e-12) << names[k];
        EXPECT_NEAR(figures["zone_hit"].get<double>(), expected[z][5].get<double>(), 1e-15);
    }
    // The table: a row for the file, then one for each zone, named in the zone column.
    const ToolRun table = RunTool({"rows.txt", "--zones", "zones.txt", "--table-csv", "-"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    std::istringstream lines(table.out);
    std::vector<std::string> firstCells;
    // Cuts each line at its second comma, leaving name and zone. The file's own row has an empty
    // zone and so gives "rows.txt,".
    for (std::string line; std::getline(lines, line);) firstCells.push_back(line.substr(0, line.find(',', line.find(',') + 1)));
    EXPECT_EQ(firstCells, (std::vector<std::string>{"name,zone", "rows.txt,", "rows.txt,room", "rows.txt,slant",
                                                    "rows.txt,bow tie"}));
    EXPECT_NE(table.out.substr(0, table.out.find('\n')).find(",zone_hit"), std::string::npos);
}

}  // namespace
