// The figures window's zone table: a line per zone, its rows, median and
// p90 of their errors (metres with a scale), and zone_hit; a zone without
// rows shows only its count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/side_content.h"
#include "frame/zone_table.h"

namespace {

const std::vector<Zone> kZones = {{"hall", {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}},
                                  {"far room", {{{500, 500}, {600, 500}, {600, 600}, {500, 600}}}}};

// Errors 3, 4, 5 (estimates 3-4-5 away): two of the three estimates stay in the hall.
const std::vector<ResultRow> kRows = {{10, 10, 13, 14, 5}, {50, 50, 53, 50, 3}, {98, 50, 98, 54, 4}, {98, 98, 102, 98, 4}};

TEST(ZoneTable, OneLinePerZoneWithItsFigures) {
    EXPECT_EQ(ZoneTableText(kRows, kZones, Scale()),
              "\n"
              "zone       rows       median          p90  zone_hit\n"
              "hall          4     4.000 px     4.700 px     0.750\n"
              "far room      0\n");
    EXPECT_EQ(ZoneTableText(kRows, kZones, Scale::FromPixelsPerMetre(2)).substr(0, 81),
              "\n"
              "zone       rows       median          p90  zone_hit\n"
              "hall          4      2.000 m");
    EXPECT_EQ(ZoneTableText(kRows, {}, Scale()), "");
}

// With walls the figures window gives in_wall and crosses_wall after the
// figures: a wall column at x = 20 that the second and third estimates lie
// across from the first.
TEST(FiguresWindow, GivesTheWallsShares) {
    std::vector<std::uint8_t> dark(std::size_t(100 * 100), 0);
    for (int y = 0; y < 100; ++y) dark[std::size_t(y * 100 + 20)] = 1;
    const WallMask walls(100, 100, dark);
    const std::vector<ResultRow> rows = {{0, 0, 10, 10, 1}, {0, 0, 30, 10, 1}, {0, 0, 20, 50, 1}};
    SideSources sources;
    sources.walls = &walls;
    const std::string text = FiguresText(rows, sources);
    EXPECT_NE(text.find("in_wall               0.333\n"), std::string::npos) << text;
    EXPECT_NE(text.find("crosses_wall          1.000\n"), std::string::npos) << text;
    sources.walls = nullptr;
    EXPECT_EQ(FiguresText(rows, sources).find("in_wall"), std::string::npos);
}

}  // namespace
