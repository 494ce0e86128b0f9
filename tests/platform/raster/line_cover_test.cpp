// The pixels a line covers are exactly those DrawLine draws on an area of
// the same size, plus the end pixel; nothing off the area is asked about,
// and a walk stops at the first pixel its test accepts.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster/line_cover.h"
#include "support/case_name.h"

namespace {

constexpr int kW = 70;
constexpr int kH = 45;
constexpr raster::Pixel kInk = raster::MakePixel(1, 2, 3);

using PixelSet = std::set<std::pair<int, int>>;

// What the line rule draws on the whole area, and the end pixel.
PixelSet Drawn(raster::Point a, raster::Point b) {
    std::vector<raster::Pixel> pixels(kW * kH, 0);
    const raster::Target target = raster::MakeTarget(pixels.data(), kW, kH, kW);
    raster::Line(target, {1, kInk}, a.x, a.y, b.x, b.y);
    PixelSet set;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (pixels[std::size_t(y * kW + x)] == kInk) set.insert({x, y});
    if (b.x >= 0 && b.y >= 0 && b.x < kW && b.y < kH) set.insert({b.x, b.y});
    return set;
}

// Collects every pixel asked about and never stops the walk.
class Collect : public raster::PixelTest {
public:
    bool operator()(int x, int y) const override {
        asked.push_back({x, y});
        return false;
    }
    mutable std::vector<std::pair<int, int>> asked;
};

PixelSet Covered(raster::Point a, raster::Point b) {
    Collect collect;
    EXPECT_FALSE(raster::LineCovers(a, b, kW, kH, collect));
    const PixelSet set(collect.asked.begin(), collect.asked.end());
    EXPECT_EQ(set.size(), collect.asked.size()) << "a pixel asked about twice";
    return set;
}

struct LineCase {
    std::string name;
    raster::Point a, b;
};

class LineCoverTable : public testing::TestWithParam<LineCase> {};

TEST_P(LineCoverTable, IsTheDrawnLineWithItsEnd) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Covered(c.a, c.b), Drawn(c.a, c.b));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineCoverTable,
                         testing::Values(LineCase{"OnePoint", {5, 6}, {5, 6}},
                                         LineCase{"OnePointOffTheArea", {-5, 6}, {-5, 6}},
                                         LineCase{"Horizontal", {3, 7}, {60, 7}},
                                         LineCase{"VerticalUp", {9, 40}, {9, 2}},
                                         LineCase{"Diagonal", {0, 0}, {44, 44}},
                                         LineCase{"HalvesOnTheMinorAxis", {2, 3}, {12, 4}},
                                         LineCase{"LongerThanOnePiece", {1, 2}, {69, 41}},
                                         LineCase{"SteepLongerThanOnePiece", {60, 44}, {30, 0}},
                                         LineCase{"EndOffTheArea", {10, 10}, {100, 30}},
                                         LineCase{"BothEndsOff", {-20, 50}, {90, -9}},
                                         LineCase{"MissesTheArea", {-20, -1}, {90, -3}},
                                         LineCase{"FromIntMin", {INT_MIN, INT_MIN / 3}, {60, 20}},
                                         LineCase{"AcrossTheWholeRange", {INT_MIN, 9}, {INT_MAX, 30}}),
                         CaseNamed());

TEST(LineCover, RandomLinesAreTheDrawnLines) {
    std::mt19937 random(20);
    std::uniform_int_distribution<int> near(-40, 110);
    for (int i = 0; i < 3000; ++i) {
        const raster::Point a{near(random), near(random)}, b{near(random), near(random)};
        ASSERT_EQ(Covered(a, b), Drawn(a, b)) << a.x << "," << a.y << " to " << b.x << "," << b.y;
    }
}

TEST(LineCover, StopsAtTheFirstPixelItsTestAccepts) {
    class Count : public raster::PixelTest {
    public:
        bool operator()(int, int) const override { return ++asked == 3; }
        mutable int asked = 0;
    } count;
    EXPECT_TRUE(raster::LineCovers({0, 0}, {60, 10}, kW, kH, count));
    EXPECT_EQ(count.asked, 3);
}

TEST(LineCover, AFarLineCostsOnlyItsPartOnTheArea) {
    // A line across the 32-bit range asks about the area's width in pixels:
    // the walk skips what lies off the area instead of stepping through it.
    Collect collect;
    raster::LineCovers({INT_MIN, 20}, {INT_MAX, 21}, kW, kH, collect);
    EXPECT_EQ(collect.asked.size(), std::size_t(kW));
}

}  // namespace
