// Walls: dark pixels by exact luminance; in_wall over all rows, estimates
// off the plan counting and on no wall; crosses_wall over the n - 1 steps,
// by the pixels the viewer's line covers, held against the line drawn onto
// the whole plan.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "render/wall_hits.h"
#include "support/case_name.h"

namespace {

// White has luminance 255 and black 0, so these two colours stand for open floor and wall in the
// plans built below.
constexpr raster::Pixel kWhite = raster::MakePixel(255, 255, 255);
constexpr raster::Pixel kBlack = raster::MakePixel(0, 0, 0);

// One colour and the answer expected for it; `name` becomes the test's name through CaseNamed, so
// it must be unique within the table.
struct DarkCase {
    std::string name;
    int r, g, b;
    bool dark;
};

class DarkPixels : public testing::TestWithParam<DarkCase> {};

TEST_P(DarkPixels, AreThoseOfLuminanceBelow128) {
    EXPECT_EQ(IsDark(raster::MakePixel(GetParam().r, GetParam().g, GetParam().b)), GetParam().dark);
}

// 0.2126 R + 0.7152 G + 0.0722 B against 128, on both sides of it.
INSTANTIATE_TEST_SUITE_P(Colours, DarkPixels,
                         testing::Values(DarkCase{"Black", 0, 0, 0, true}, DarkCase{"White", 255, 255, 255, false},
                                         DarkCase{"Grey127", 127, 127, 127, true},
                                         DarkCase{"Grey128", 128, 128, 128, false},
                                         DarkCase{"FullRed", 255, 0, 0, true}, DarkCase{"FullBlue", 0, 0, 255, true},
                                         DarkCase{"Green178", 0, 178, 0, true}, DarkCase{"Green179", 0, 179, 0, false},
                                         // 127.8786 and 128.5938
                                         DarkCase{"RedAndGreen103", 255, 103, 0, true},
                                         DarkCase{"RedAndGreen104", 255, 104, 0, false},
                                         // 128 exactly, which the sum in doubles puts a hair below
                                         DarkCase{"Exactly128", 12, 175, 4, false},
                                         DarkCase{"JustUnder128", 12, 175, 3, true}),
                         CaseNamed());

// A plan of one colour, stored row by row. The cast comes first so that the product is computed in
// std::size_t rather than in int.
PixelImage Plan(int width, int height, raster::Pixel fill = kWhite) {
    return {width, height, std::vector<raster::Pixel>(std::size_t(width) * height, fill)};
}

// The whole plan is dark, so a false answer can come only from the bounds. In row order, (4, 0)
// would fall on the dark pixel (0, 1) if x were not checked against the width.
TEST(WallMask, OffThePlanThereIsNoWall) {
    const WallMask walls = WallMaskOf(Plan(4, 3, kBlack));
    EXPECT_TRUE(walls.IsWall(0, 0));
    EXPECT_TRUE(walls.IsWall(3, 2));
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {0, -1}}) EXPECT_FALSE(walls.IsWall(x, y)) << x << "," << y;
}

// A wall along x = 10, with a door at y 20 to 24; two wall pixels that
// touch at a corner only.
WallMask Corridor() {
    PixelImage plan = Plan(40, 40);
    // Both ends of the door are open: rows 20 to 24 keep their white pixel, and rows 19 and 25 are
    // wall.
    for (int y = 0; y < 40; ++y)
        if (y < 20 || y > 24) plan.pixels[std::size_t(y * 40 + 10)] = kBlack;
    // Pixels (30, 30) and (31, 31) are walls, while (31, 30) and (30, 31) stay open, which leaves
    // a diagonal step between them.
    plan.pixels[std::size_t(30 * 40 + 30)] = kBlack;
    plan.pixels[std::size_t(31 * 40 + 31)] = kBlack;
    return WallMaskOf(plan);
}

// A step between two estimates, either of which may lie off the plan, and whether it counts as
// crossing a wall in Corridor().
struct StepCase {
    std::string name;
    raster::Point from, to;
    bool crosses;
};

class WallSteps : public testing::TestWithParam<StepCase> {};

TEST_P(WallSteps, CrossWhereTheLineCoversAWall) {
    EXPECT_EQ(CrossesWall(Corridor(), GetParam().from, GetParam().to), GetParam().crosses);
}

// Both ends of a step count, even when it has no length. AlongTheWall runs down x = 9, right
// beside the wall, and must not touch it; OverACornerTouchingPixel passes along row 30 through
// (30, 30).
INSTANTIATE_TEST_SUITE_P(Steps, WallSteps,
                         testing::Values(StepCase{"ThroughTheWall", {5, 5}, {15, 5}, true},
                                         StepCase{"ThroughTheDoor", {5, 22}, {15, 22}, false},
                                         StepCase{"AlongTheWall", {9, 0}, {9, 39}, false},
                                         StepCase{"EndingOnTheWall", {5, 5}, {10, 5}, true},
                                         StepCase{"StartingOnTheWall", {10, 5}, {5, 5}, true},
                                         StepCase{"StandingOnTheWall", {10, 5}, {10, 5}, true},
                                         StepCase{"BetweenCornerTouchingPixels", {30, 31}, {31, 30}, false},
                                         StepCase{"OverACornerTouchingPixel", {29, 30}, {32, 30}, true},
                                         StepCase{"FromOffThePlanThroughTheWall", {-100, 5}, {15, 5}, true},
                                         StepCase{"OffThePlanWholly", {-100, 5}, {-5, 5}, false}),
                         CaseNamed());

// The plain rule: the line drawn onto the whole plan, and its end pixel.
bool PlainCrosses(const WallMask& walls, raster::Point a, raster::Point b) {
    // Zero marks a pixel the line has not touched, so kBlack has to be a different value for the
    // comparison below to find only the line.
    std::vector<raster::Pixel> pixels(std::size_t(walls.Width()) * walls.Height(), 0);
    const raster::Target target = raster::MakeTarget(pixels.data(), walls.Width(), walls.Height(), walls.Width());
    raster::Line(target, {1, kBlack}, a.x, a.y, b.x, b.y);
    for (int y = 0; y < walls.Height(); ++y)
        for (int x = 0; x < walls.Width(); ++x)
            if (pixels[std::size_t(y * walls.Width() + x)] == kBlack && walls.IsWall(x, y)) return true;
    // The end is tested on its own, so a step that ends on a wall, or stays on one, counts whether
    // or not the drawn line includes its last pixel.
    return walls.IsWall(b.x, b.y);
}

// Compares HitWalls row by row with PlainCrosses, which draws every step in full. The fixed seed
// repeats the same walls and rows, so a failing index can be looked at again.
TEST(WallMask, RowsOnRandomWallsAgreeWithThePlainRule) {
    std::mt19937 random(2024);
    PixelImage plan = Plan(90, 60);
    // About 108 of the 5400 pixels become walls, sparse enough for steps both to hit and to miss.
    std::bernoulli_distribution wall(0.02);
    for (raster::Pixel& p : plan.pixels) p = wall(random) ? kBlack : kWhite;
    const WallMask walls = WallMaskOf(plan);
    // Both ends of the ranges are included, so estimates fall up to 20 pixels before the plan and
    // 21 beyond its last column or row.
    std::uniform_int_distribution<int> x(-20, 110), y(-20, 80);
    std::vector<ResultRow> rows;
    // Only x2 and y2 vary, as the walls are tested against these alone. Braces evaluate from left
    // to right, so x is drawn before y.
    for (int i = 0; i < 1500; ++i) rows.push_back({0, 0, x(random), y(random), 0});
    const WallHits hits = HitWalls(walls, rows);
    std::size_t inWall = 0, crossings = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool on = walls.IsWall(rows[i].x2, rows[i].y2);
        ASSERT_EQ(hits.inWall[i], on) << i;
        inWall += on ? 1 : 0;
        // Entry i describes the step from row i - 1 to row i. The first row has none, so its entry
        // must be false, and the test of i comes first to keep rows[i - 1] in range.
        const bool crosses = i > 0 && PlainCrosses(walls, {rows[i - 1].x2, rows[i - 1].y2}, {rows[i].x2, rows[i].y2});
        ASSERT_EQ(hits.crossesWall[i], crosses) << i;
        crossings += crosses ? 1 : 0;
    }
    EXPECT_GT(crossings, 100u);  // the walls are met often enough to matter
    // Exact equality is fair here: both counts convert to double without loss, and one division
    // follows.
    EXPECT_EQ(InWallRate(hits), double(inWall) / double(rows.size()));
    EXPECT_EQ(CrossesWallRate(hits), double(crossings) / double(rows.size() - 1));
}

TEST(WallMask, RatesAndTheirDenominators) {
    const WallMask walls = Corridor();
    // On the wall; off the plan (on no wall, but counted); in the room.
    const std::vector<ResultRow> rows = {{0, 0, 10, 0, 0}, {0, 0, -3, 0, 0}, {0, 0, 5, 5, 0}};
    const WallHits hits = HitWalls(walls, rows);
    EXPECT_EQ(hits.inWall, (std::vector<bool>{true, false, false}));
    // The step from (10, 0) to (-3, 0) starts on the wall; the one from (-3, 0) to (5, 5) stops
    // short of x = 10.
    EXPECT_EQ(hits.crossesWall, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(InWallRate(hits), 1.0 / 3);
    // One crossing among the two steps that three rows make.
    EXPECT_EQ(CrossesWallRate(hits), 0.5);
    const WallHits one = HitWalls(walls, {rows[0]});
    EXPECT_EQ(InWallRate(one), 1.0);
    // A single row makes no step, so there is no rate at all, which differs from a rate of 0.
    EXPECT_EQ(CrossesWallRate(one), std::nullopt);
    EXPECT_EQ(InWallRate(HitWalls(walls, {})), std::nullopt);
}

}  // namespace
