// Where a side window goes: beside the main window where there is room,
// never off the screen's available area.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/side_placement.h"
#include "support/case_name.h"

namespace {

// Rectangles are compared as text, so a failed check prints the four edges of both, in the form
// "(521,0)-(1421,400)".
std::string Text(const CRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

struct PlaceCase {
    // Becomes the suffix of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    CRect main;
    int width, height;
    CRect area;
    CRect expected;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// shown as a dump of its raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Defined ahead of the tables that copy it, since namespace-scope objects of one file are
// initialised in the order they are written.
const CRect kScreen(0, 0, 1920, 1080);

// Right and bottom are one past the last pixel, so a window may start at the main window's right
// edge. The right side is tried first: in LeftWhenTheRightIsFull 1821 + 900 passes 1920, so left
// becomes 1300 - 900 = 400. With room on neither side the window ends at the area's right edge,
// 1000 - 600 = 400. The top follows the main window's, moved only as far as the height needs: 1080
// - 400 = 680 for a main window at 900.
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
    // The max keeps the bound at left for an area whose right lies before its left, where no
    // rectangle could meet both limits.
    EXPECT_LE(placed.right, std::max(c.area.left, c.area.right));
    EXPECT_LE(placed.bottom, std::max(c.area.top, c.area.bottom));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceBesideTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct KeepCase {
    const char* name;
    CRect window;
    CRect expected;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

// Size is kept as long as it fits: BackFromTheRight is 600 wide and 180 past the edge, so both
// sides move left by 180. Only a window larger than the screen loses size, as 2200 x 1300 does.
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

// Among the other side windows in view: beside the main window and them
// where that covers none of them, else clear of them, cut where it takes.
struct AmongCase {
    const char* name;
    CRect main;
    std::vector<CRect> others;
    // The height below which a place is not worth cutting the window for.
    int width, height, leastHeight;
    CRect area;
    CRect expected;
};

void PrintTo(const AmongCase& c, std::ostream* os) { *os << c.name; }

const CRect kMain(0, 0, 521, 724);
// Leaves 759 pixels right of kMain: enough for a 606 wide window, but not for a second one beside
// a 542 wide neighbour.
const CRect kSmallScreen(0, 0, 1280, 1024);

// Below a neighbour ending at 840 there are 1024 - 840 = 184 rows: accepted with a least height of
// 150, refused with 200. The refused case lands at 1280 - 606 = 674, not at 521 as when alone,
// because the main window and its neighbour are then taken together. In
// OverTheMainWindowRatherThanTheOther the window drops to the area's bottom, so it covers the main
// window's rows 500 to 723 only, not 300 rows.
const AmongCase kAmongCases[] = {
    {"AloneAsBeside", kMain, {}, 606, 450, 150, kSmallScreen, {521, 0, 1127, 450}},
    {"BesideBothWhereThereIsRoom", kMain, {{521, 0, 1063, 840}}, 606, 450, 150, kScreen, {1063, 0, 1669, 450}},
    // No room on either side of the two: below the other, cut at the
    // screen's bottom, rather than over it.
    {"BelowTheOtherCutAtTheBottom", kMain, {{521, 0, 1063, 840}}, 606, 450, 150, kSmallScreen,
     {674, 840, 1280, 1024}},
    {"CutAboveTheOtherWhereItIsLow", kMain, {{521, 450, 1127, 1024}}, 542, 840, 200, kSmallScreen,
     {738, 0, 1280, 450}},
    {"BelowTheOtherWhereItIsHigh", kMain, {{521, 0, 1127, 450}}, 542, 840, 200, kSmallScreen,
     {738, 450, 1280, 1024}},
    // Where only the main window leaves room, over as little of it as
    // there is, next to the other.
    {"OverTheMainWindowRatherThanTheOther", kMain, {{521, 0, 1000, 800}}, 400, 300, 100, {0, 0, 1000, 800},
     {121, 500, 521, 800}},
    {"NotCutBelowItsLeastHeight", kMain, {{521, 0, 1063, 840}}, 606, 450, 200, kSmallScreen,
     {674, 0, 1280, 450}},
    {"AsBesideWhenEveryPlaceCoversAnother", {0, 0, 300, 600}, {{300, 0, 800, 600}}, 600, 400, 100,
     {0, 0, 800, 600}, {200, 0, 800, 400}},
};

class PlaceAmongTest : public ::testing::TestWithParam<AmongCase> {};

TEST_P(PlaceAmongTest, PutsTheWindowWhereExpected) {
    const AmongCase& c = GetParam();
    EXPECT_EQ(Text(PlaceAmong(c.main, c.others, c.width, c.height, c.leastHeight, c.area)), Text(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceAmongTest, ::testing::ValuesIn(kAmongCases), CaseNamed());

// A window in view that grows: kept within the screen, and cut above a
// side window it would grow into.
struct GrowCase {
    const char* name;
    CRect window;
    std::vector<CRect> others;
    // In the same role as for placing: a cut that would leave less than this is not made.
    int leastHeight;
    CRect expected;
};

void PrintTo(const GrowCase& c, std::ostream* os) { *os << c.name; }

// A shared edge is no overlap, so the neighbour starting at 1063 changes nothing in the first
// case. In the third, moving the 800 tall window up to fit would put its top at 224, over the
// neighbour that ends at 500; it stays at 500 and is cut to 524 rows. In the last, a cut at 100
// would leave 100 rows, under the least 200, so the overlap is accepted.
const GrowCase kGrowCases[] = {
    {"ClearOfTheOthersAsKeepWithin", {521, 0, 1063, 1100}, {{1063, 0, 1280, 300}}, 200, {521, 0, 1063, 1024}},
    {"CutAboveAnotherBelow", {521, 0, 1063, 900}, {{521, 840, 1127, 1024}}, 200, {521, 0, 1063, 840}},
    {"PastTheBottomCutThereRatherThanMovedOntoAnother", {521, 500, 1063, 1300}, {{521, 0, 1127, 500}}, 200,
     {521, 500, 1063, 1024}},
    {"KeptAsKeepWithinWhereTooLittleWouldBeLeft", {521, 0, 1063, 900}, {{521, 100, 1127, 300}}, 200,
     {521, 0, 1063, 900}},
};

class KeepWithinAmongTest : public ::testing::TestWithParam<GrowCase> {};

TEST_P(KeepWithinAmongTest, KeepsTheWindowClearWhereItCan) {
    const GrowCase& c = GetParam();
    EXPECT_EQ(Text(KeepWithinAmong(c.window, c.others, c.leastHeight, kSmallScreen)), Text(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepWithinAmongTest, ::testing::ValuesIn(kGrowCases), CaseNamed());

}  // namespace
