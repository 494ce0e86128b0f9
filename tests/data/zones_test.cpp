// Zones: the zones file's format and refusals; point in zone by the even-odd
// rule with its edge rule, on holes, shared edges and corners, held against
// a plain crossing count of the point moved off every edge.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "data/zones_file.h"
#include "support/case_name.h"
#include "support/input_results.h"
#include "support/temp_dir.h"

namespace {

using Ring = std::vector<ZoneCorner>;

// Rings are the whole shape; the name is filler, since ZoneContains takes a Zone but the point
// tests look only at geometry.
Zone ZoneOf(std::vector<Ring> rings) { return {"z", std::move(rings)}; }

// y grows downward here: the side at y = 0 is the top edge and the side at y = 10 the bottom one.
// The first corner is not repeated at the end; a ring closes from its last corner to its first.
const Ring kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST(ZonesFile, ReadsTheDocumentedExample) {
    const std::string text =
        "# the second floor\n"
        "zone Lobby\n"
        "(120,45) (300,45) (300,160) (120,160)\n"
        "(180,80) (220,80) (220,110) (180,110)   # the stair well: a hole\n"
        "\n"
        "zone Corridor north\n"
        "300 45  500 45  500 70  300 70\n";
    // The second argument is only the name that problems are reported under; the text itself comes
    // from the string, so no file is needed.
    const std::vector<Zone> zones = ValueOf(ParseZones(text, "z.txt"));
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].name, "Lobby");
    ASSERT_EQ(zones[0].rings.size(), 2u);
    // Four corners, although a remark follows them on the same line: the text after '#' adds
    // nothing to the ring.
    EXPECT_EQ(zones[0].rings[1].size(), 4u);
    EXPECT_EQ(zones[0].rings[1][2].x, 220);
    EXPECT_EQ(zones[0].rings[1][2].y, 110);
    EXPECT_EQ(zones[1].name, "Corridor north");
    EXPECT_EQ(zones[1].rings[0][1].x, 500);
    // A ray to the right from (150,100) crosses x = 180 and x = 220 of the hole and x = 300 of the
    // outer ring: three crossings, odd, so inside. From (200,100) it crosses only 220 and 300, an
    // even count.
    EXPECT_TRUE(ZoneContains(zones[0], 150, 100));
    EXPECT_FALSE(ZoneContains(zones[0], 200, 100));  // in the hole
}

TEST(ZonesFile, WindowsLineEndsMarkBlanksAndSigns) {
    // One text gathers the tolerated oddities: a UTF-8 byte order mark, tabs and blanks around the
    // words, commas with and without blanks, signs, and CRLF line ends. The last hex escape ends
    // before 'zone' because 'z' is no hex digit. The six numbers make the three corners a ring
    // needs at least.
    const std::vector<Zone> zones =
        ValueOf(ParseZones("\xEF\xBB\xBFzone\t  A b  \r\n\t-5,+3, 2147483647 , -2147483648 0 0\r\n", "z.txt"));
    ASSERT_EQ(zones.size(), 1u);
    // Blanks around the name are dropped, the one within it stays.
    EXPECT_EQ(zones[0].name, "A b");
    EXPECT_EQ(zones[0].rings[0][0].x, -5);
    // The outermost int values are read exactly; the refusal case Beyond32Bits holds the first
    // value above them.
    EXPECT_EQ(zones[0].rings[0][1].x, INT_MAX);
    EXPECT_EQ(zones[0].rings[0][1].y, INT_MIN);
}

// A text to be refused, with the place and the wording of the refusal. The reason is a fragment of
// the message, as short as "'x' is not".
struct BadCase {
    std::string name;
    std::string text;
    // Counted from 1, with blank and '#' lines included; 0 means that the problem belongs to the
    // file as a whole.
    std::int64_t line;
    std::string reason;
};

class ZonesFileRefusals : public testing::TestWithParam<BadCase> {};

TEST_P(ZonesFileRefusals, NameTheLineAndTheReason) {
    ExpectProblem(ParseZones(GetParam().text, "z.txt"), "z.txt", GetParam().line, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ZonesFileRefusals,
    testing::Values(BadCase{"Empty", "# nothing\n", 0, "holds no zone"},
                    BadCase{"RingBeforeAZone", "\n0 0 1 0 1 1\nzone a\n", 2, "before the first 'zone NAME'"},
                    BadCase{"Decimal", "zone a\n0 0 1.5 0 1 1\n", 2, "'1.5' is not a whole pixel coordinate"},
                    BadCase{"Word", "zone a\n0 0 x 0 1 1\n", 2, "'x' is not"},
                    BadCase{"Beyond32Bits", "zone a\n0 0 2147483648 0 1 1\n", 2, "'2147483648' is not"},
                    BadCase{"OddCount", "zone a\n0 0 1 0 1\n", 2, "come in pairs"},
                    BadCase{"TwoCorners", "zone a\n0 0 1 0\n", 2, "at least three corners"},
                    BadCase{"NoName", "zone  \n0 0 1 0 1 1\n", 1, "without a name"},
                    BadCase{"NoRing", "zone a\n# later\nzone b\n0 0 1 0 1 1\n", 1, "zone 'a' has no ring"},
                    BadCase{"LastHasNoRing", "zone a\n0 0 1 0 1 1\nzone b\n", 3, "zone 'b' has no ring"},
                    BadCase{"NameTwice", "zone a\n0 0 1 0 1 1\nzone a\n0 0 1 0 1 1\n", 3, "named twice"}),
    CaseNamed());

TEST(ZonesFile, AFileThatCannotBeReadIsNamed) {
    TempDir dir;
    // No line was reached, so the line is 0; the reason is the system's own text for a missing
    // file.
    ExpectProblem(ReadZonesFile(dir.File("none.txt")), dir.File("none.txt"), 0, "No such file");
    WriteFile("z.txt", "zone a\n1 1 4 1 4 4\n");
    EXPECT_EQ(ValueOf(ReadZonesFile("z.txt")).size(), 1u);
}

struct PointCase {
    std::string name;
    std::vector<Ring> rings;
    ZoneCorner point;
    bool inside;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PointCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PointCase& c, std::ostream* out) { *out << c.name; }

class PointInZone : public testing::TestWithParam<PointCase> {};

TEST_P(PointInZone, FollowsTheEdgeRule) {
    EXPECT_EQ(ZoneContains(ZoneOf(GetParam().rings), GetParam().point.x, GetParam().point.y), GetParam().inside);
}

// Lies wholly within kSquare and runs in the same direction: the even-odd rule makes it a hole by
// counting, not by orientation.
const Ring kHole = {{4, 4}, {6, 4}, {6, 6}, {4, 6}};
// All edges are slanted, so its corners and edges test the rule where no side is level or upright.
const Ring kDiamond = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};

// An edge point counts as if moved slightly right and, far less, down. So (0,5) of the square is
// in and (10,5) out; (2,3) on the diamond's upper left edge is in and (8,3) on its upper right
// edge out. A hole follows the same rule, which gives (4,5) to the hole and (6,5) to the zone.
// FarCoordinates has sides 2^32 - 1 long, a difference that does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Points, PointInZone,
    testing::Values(PointCase{"Inside", {kSquare}, {5, 5}, true}, PointCase{"Outside", {kSquare}, {15, 5}, false},
                    PointCase{"LeftEdgeIn", {kSquare}, {0, 5}, true}, PointCase{"TopEdgeIn", {kSquare}, {5, 0}, true},
                    PointCase{"RightEdgeOut", {kSquare}, {10, 5}, false},
                    PointCase{"BottomEdgeOut", {kSquare}, {5, 10}, false},
                    PointCase{"TopLeftCornerIn", {kSquare}, {0, 0}, true},
                    PointCase{"TopRightCornerOut", {kSquare}, {10, 0}, false},
                    PointCase{"BottomLeftCornerOut", {kSquare}, {0, 10}, false},
                    PointCase{"BottomRightCornerOut", {kSquare}, {10, 10}, false},
                    PointCase{"InTheHole", {kSquare, kHole}, {5, 5}, false},
                    PointCase{"HolesLeftEdgeIsInTheHole", {kSquare, kHole}, {4, 5}, false},
                    PointCase{"HolesRightEdgeIsInTheZone", {kSquare, kHole}, {6, 5}, true},
                    PointCase{"HolesTopLeftCorner", {kSquare, kHole}, {4, 4}, false},
                    PointCase{"HolesBottomRightCorner", {kSquare, kHole}, {6, 6}, true},
                    PointCase{"HoleGivenFirst", {kHole, kSquare}, {5, 5}, false},
                    PointCase{"DiamondTopCornerOut", {kDiamond}, {5, 0}, false},
                    PointCase{"DiamondLeftCornerIn", {kDiamond}, {0, 5}, true},
                    PointCase{"DiamondRightCornerOut", {kDiamond}, {10, 5}, false},
                    PointCase{"DiamondBottomCornerOut", {kDiamond}, {5, 10}, false},
                    PointCase{"DiamondUpperLeftEdgeIn", {kDiamond}, {2, 3}, true},
                    PointCase{"DiamondUpperRightEdgeOut", {kDiamond}, {8, 3}, false},
                    PointCase{"DiamondLowerLeftEdgeIn", {kDiamond}, {2, 7}, true},
                    PointCase{"DiamondLowerRightEdgeOut", {kDiamond}, {8, 7}, false},
                    PointCase{"FarCoordinates", {{{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}}},
                              {INT_MAX - 1, INT_MIN + 1}, true}),
    CaseNamed());

// Tiles of [0, 30) x [0, 20) meeting in shared edges, diagonal ones too, and
// in shared corners where up to five meet.
const std::vector<Ring> kTiles = {
    {{0, 0}, {12, 0}, {12, 9}, {0, 9}},
    {{12, 0}, {30, 0}, {12, 9}},
    {{30, 0}, {30, 20}, {12, 9}},
    {{12, 9}, {30, 20}, {7, 20}},
    {{0, 9}, {12, 9}, {7, 20}, {0, 20}},
};

// The parameterised tests run as Points/PointInZone, so this plain TEST can share the name without
// sharing the fixture.
TEST(PointInZone, TilesGiveEveryPointToExactlyOne) {
    // The loops go three pixels beyond the floor on each side, where no tile may hold a point.
    for (int y = -3; y <= 23; ++y)
        for (int x = -3; x <= 33; ++x) {
            int holders = 0;
            // Each tile is asked as a zone of its own. As rings of one zone, a point held by three
            // tiles would look like a point held by one.
            for (const Ring& tile : kTiles) holders += ZoneContains(ZoneOf({tile}), x, y) ? 1 : 0;
            // Half open like the tiles' own edges: x = 30 and y = 20 belong to nobody. The corner
            // (12,9), shared by all five tiles, must still have exactly one holder.
            const bool onFloor = x >= 0 && x < 30 && y >= 0 && y < 20;
            EXPECT_EQ(holders, onFloor ? 1 : 0) << "(" << x << "," << y << ")";
        }
}

// The plain rule: the point moved right by 1/1000 and down by 1/1000000 lies
// on no edge of corners under 1000 apart, and there the plain count of the
// edges a ray to the right crosses decides.
bool PlainInside(const std::vector<Ring>& rings, int px, int py) {
    // The unit is a millionth of a pixel, which keeps the shift exact in integers: pixel (5,0)
    // becomes (5001000, 1).
    const std::int64_t sx = std::int64_t(px) * 1000000 + 1000, sy = std::int64_t(py) * 1000000 + 1;
    // One flag runs through all rings and is not reset between them; that is what turns a ring
    // within a ring into a hole.
    bool inside = false;
    for (const Ring& ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // The modulo joins the last corner to the first.
            const ZoneCorner a = ring[i], b = ring[(i + 1) % ring.size()];
            const std::int64_t ax = a.x * 1000000LL, ay = a.y * 1000000LL, bx = b.x * 1000000LL, by = b.y * 1000000LL;
            // Skips edges with both ends on the same side of the row. Level edges and edges of no
            // length go with them, so the division below never has a zero divisor.
            if ((ay < sy) == (by < sy)) continue;
            // Where the edge meets the ray's row, against sx.
            const double crossing = double(ax) + double(sy - ay) * double(bx - ax) / double(by - ay);
            // For the square and point (0,5), sx is 1000: the left side at 0 is not to the right,
            // the right side at 10000000 is. One flip, so inside.
            if (double(sx) < crossing) inside = !inside;
        }
    return inside;
}

TEST(PointInZone, RandomRingsAgreeWithThePlainRule) {
    // A fixed seed repeats the same shapes from run to run with the same standard library; the
    // distributions may draw differently in another one.
    std::mt19937 random(18305);
    // So small a grid makes repeated corners, overlapping edges and self-crossing rings frequent,
    // and many tested points fall on edges.
    std::uniform_int_distribution<int> corner(0, 12), corners(3, 7), rings(1, 3);
    for (int round = 0; round < 400; ++round) {
        std::vector<Ring> shape(std::size_t(rings(random)));
        for (Ring& ring : shape) {
            ring.resize(std::size_t(corners(random)));
            for (ZoneCorner& p : ring) p = {corner(random), corner(random)};
        }
        for (int y = -1; y <= 13; ++y)
            for (int x = -1; x <= 13; ++x)
                ASSERT_EQ(ZoneContains(ZoneOf(shape), x, y), PlainInside(shape, x, y))
                    << "round " << round << " point (" << x << "," << y << ")";
    }
}

TEST(ZoneRows, TheRowsOfAZoneAndTheirDetection) {
    const std::vector<Zone> zones = {{"room", {kSquare}}, {"hall", {{{10, 0}, {20, 0}, {20, 10}, {10, 10}}}}};
    // The first pair of a row, the true point, chooses the zone; the second pair, the estimate,
    // decides whether the zone was hit.
    const std::vector<ResultRow> rows = {
        {1, 1, 2, 2, 0},    // room, estimate in the room
        {9, 9, 10, 9, 0},   // room, estimate on the shared edge: in the hall
        {10, 5, 12, 5, 0},  // hall (its left edge), estimate in the hall
        {15, 5, 30, 5, 0},  // hall, estimate outside every zone
        {40, 40, 1, 1, 0},  // in no zone
    };
    const std::vector<ZoneRows> byZone = RowsByZone(zones, rows);
    ASSERT_EQ(byZone.size(), 2u);
    EXPECT_EQ(byZone[0].rows, (std::vector<std::size_t>{0, 1}));
    // Row 0 hits. Row 1 has its estimate at x = 10, the room's right edge, which is out: one of
    // two.
    EXPECT_EQ(ZoneHitRate(byZone[0]), 0.5);
    EXPECT_EQ(byZone[1].rows, (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(ZoneHitRate(byZone[1]), 0.5);
    // A zone without rows has no rate at all, which is kept apart from a rate of 0.
    EXPECT_EQ(ZoneHitRate(RowsByZone({{"far", {{{100, 100}, {110, 100}, {110, 110}}}}}, rows)[0]), std::nullopt);
}

}  // namespace
