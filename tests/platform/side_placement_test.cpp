// Where a side window goes: beside the main window where there is room,
// never off the screen's available area.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/side_placement.h"

namespace {

// Rectangles are compared as text so that a failure shows their coordinates.
std::string Text(const CRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Rectangles are left, top, right, bottom, with right and bottom just outside, so a width is right
// - left.
struct PlaceCase {
    const char* name;
    CRect main;
    int width, height;
    CRect area;
    CRect expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Has to stand above the tables that copy it, because globals in one file are initialised in the
// order they are defined.
const CRect kScreen(0, 0, 1920, 1080);

// The right side is preferred: 1020 + 900 = 1920 still fits. At 1821 + 900 it does not, so the
// window goes left, to 1300 - 900 = 400. With room on neither side it ends at the area's right
// edge, 1000 - 600 = 400. The top follows the main window until the bottom would leave the area:
// 1080 - 400 = 680.
const PlaceCase kPlaceCases[] = {
    {"RightWhereItFits", {0, 0, 521, 724}, 900, 400, kScreen, {521, 0, 1421, 400}},
    {"RightWhenItJustFits", {0, 0, 1020, 724}, 900, 400, kScreen, {1020, 0, 1920, 400}},
    {"LeftWhenTheRightIsFull", {1300, 100, 1821, 824}, 900, 400, kScreen, {400, 100, 1300, 500}},
    {"AtTheRightEdgeWhenNeitherSideHasRoom", {200, 0, 721, 724}, 600, 400, {0, 0, 1000, 800}, {400, 0, 1000, 400}},
    {"OverAMainWindowAsWideAsTheScreen", {0, 0, 1920, 1080}, 500, 300, kScreen, {1420, 0, 1920, 300}},
    {"CutToTheAreaWhenTaller", {0, 0, 521, 724}, 600, 2000, kScreen, {521, 0, 1121, 1080}},
    {"CutToTheAreaWhenWider", {0, 0, 521, 724}, 3000, 300, kScreen, {0, 0, 1920, 300}},
    {"UpWhereTheMainWindowIsLow", {0, 900, 521, 1624}, 600, 400, kScreen, {521, 680, 1121, 1080}},
    {"DownWhereTheMainWindowIsAboveTheArea", {0, -50, 521, 674}, 600, 400, kScreen, {521, 0, 1121, 400}},
    {"BelowAPanelAtTheTop", {0, 0, 521, 724}, 600, 400, {0, 30, 1920, 1080}, {521, 30, 1121, 430}},
    {"OnASecondScreen", {1920, 0, 2441, 724}, 600, 400, {1920, 0, 3840, 1080}, {2441, 0, 3041, 400}},
    {"MainWindowOffTheAreasLeft", {-900, 0, -379, 724}, 600, 400, kScreen, {0, 0, 600, 400}},
    {"MainWindowOffTheAreasRight", {2000, 0, 2521, 724}, 600, 400, kScreen, {1320, 0, 1920, 400}},
    {"NothingOnABrokenArea", {0, 0, 521, 724}, 600, 400, {10, 20, 10, 20}, {10, 20, 10, 20}},
};

class PlaceBesideTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceBesideTest, PutsTheWindowWhereExpected) {
    const PlaceCase& c = GetParam();
    const CRect placed = PlaceBeside(c.main, c.width, c.height, c.area);
    EXPECT_EQ(Text(placed), Text(c.expected));
    // Whatever the case, nothing of it is off the area.
    EXPECT_GE(placed.left, c.area.left);
    EXPECT_GE(placed.top, c.area.top);
    // An area whose right is not beyond its left leaves no room, so the bound is then the left
    // edge itself.
    EXPECT_LE(placed.right, std::max(c.area.left, c.area.right));
    EXPECT_LE(placed.bottom, std::max(c.area.top, c.area.bottom));
}

// GoogleTest needs these names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceBesideTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct KeepCase {
    const char* name;
    CRect window;
    CRect expected;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

// A window that fits keeps its size and is moved by just the overhang: 2100 is 180 past 1920, so
// 1500 becomes 1320. One of 2200 x 1300 is larger than the screen both ways and ends up covering
// exactly the screen.
const KeepCase kKeepCases[] = {
    {"StaysWhereItFits", {100, 100, 700, 500}, {100, 100, 700, 500}},
    {"BackFromTheRight", {1500, 100, 2100, 500}, {1320, 100, 1920, 500}},
    {"BackFromTheBottom", {100, 900, 700, 1300}, {100, 680, 700, 1080}},
    {"BackFromTheTopLeft", {-50, -20, 550, 380}, {0, 0, 600, 380 + 20}},
    {"CutWhereLarger", {300, 200, 2500, 1500}, {0, 0, 1920, 1080}},
};

class KeepWithinTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepWithinTest, MovesAndCutsOnlyWhatIsOff) {
    EXPECT_EQ(Text(KeepWithin(GetParam().window, kScreen)), Text(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepWithinTest, ::testing::ValuesIn(kKeepCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
