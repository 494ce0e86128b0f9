// The figures window's zone table: a line per zone, its rows, median and
// p90 of their errors (metres with a scale), and zone_hit; a zone without
// rows shows only its count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
