// The viewer on a 1280 x 1024 screen, unscaled and scaled by two
// (QT_SCALE_FACTOR=2: 640 x 512 to the program): the window, the figures and
// the worst rows on the screen, clear of each other where it has room. A
// program of its own, run under each screen (tests/frame/CMakeLists.txt).
#include <ostream>
#include <string>
#include <vector>

#include "side_windows_fixture.h"
#include "support/case_name.h"

namespace frametest {
namespace {

inline std::string Text(const CRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

bool Within(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const CRect& a, const CRect& b) { return !IntersectRects(a, b).IsRectEmpty(); }

// 19 rows along a walk, errors of 2 to 33 px, two of them a floor off.
void StartWithAWalk(SideWindowsTest& test, void (SideWindowsTest::*start)(const std::string&, std::vector<FloorPair>)) {
    std::string rows;
    std::vector<FloorPair> floors;
    for (int i = 0; i < 19; ++i) {
        const int x = 40 + 20 * i, y = 600 - 25 * i, dx = (i * 7) % 23 + 2, dy = (i * 5) % 17;
        rows += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + dx) + " " +
                std::to_string(y - dy) + "\n";
        floors.push_back({2, i == 8 || i == 13 ? 3 : 2});
    }
    (test.*start)(rows, floors);
}

class Screen : public SideWindowsTest {
protected:
    void SetUp() override {
        SideWindowsTest::SetUp();
        m_area = sideview::ScreenArea(Window());
    }
    void StartWithAWalk() {
        frametest::StartWithAWalk(*this, static_cast<void (SideWindowsTest::*)(const std::string&, std::vector<FloorPair>)>(
                                             &SideWindowsTest::StartWithFloors));
    }
    CRect MainFrame() { return testinput::Facts(Window()).frame; }
    CRect FiguresFrame() { return sideview::Facts(Frame().FiguresWindow()).frame; }
    CRect ListFrame() { return sideview::Facts(Frame().WorstRowsWindow()).frame; }
    CRect m_area;
};

// --- unscaled: 1280 x 1024 ---------------------------------------------------

class Screen1280By1024 : public Screen {
protected:
    void SetUp() override {
        Screen::SetUp();
        ASSERT_EQ(Text(m_area), "(0,0)-(1280,1024)") << "runs under data/screen-1280x1024.json";
    }
};

// Every figure line, the scores too, and the chart in view at once, beside
// the classic window.
TEST_F(Screen1280By1024, F2ShowsEveryFigureWithoutScrolling) {
    StartWithAWalk();
    PressF(2);
    const SideWindow& figures = Frame().FiguresWindow();
    EXPECT_NE(sideview::Figures(figures).find("score_mean_penalised"), std::string::npos) << sideview::Figures(figures);
    EXPECT_TRUE(sideview::FiguresAllInView(figures));
    EXPECT_TRUE(Within(FiguresFrame(), m_area)) << Text(FiguresFrame());
    EXPECT_FALSE(Overlap(FiguresFrame(), MainFrame())) << Text(FiguresFrame());
}

struct OrderCase {
    const char* name;
    int first, second;  // the F-keys, in the order pressed
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class Screen1280By1024Order : public Screen1280By1024, public ::testing::WithParamInterface<OrderCase> {};

// Open in either order, the figures and the worst rows cover neither each
// other nor the plot, on the screen; every figure can be reached.
TEST_P(Screen1280By1024Order, F2AndF6DoNotCoverEachOther) {
    StartWithAWalk();
    PressF(GetParam().first);
    PressF(GetParam().second);
    ASSERT_TRUE(sideview::Facts(Frame().FiguresWindow()).visible);
    ASSERT_TRUE(sideview::Facts(Frame().WorstRowsWindow()).visible);
    const CRect figures = FiguresFrame(), list = ListFrame(), main = MainFrame();
    SCOPED_TRACE("main " + Text(main) + ", figures " + Text(figures) + ", worst rows " + Text(list));
    EXPECT_FALSE(Overlap(figures, list));
    EXPECT_FALSE(Overlap(figures, main));
    EXPECT_FALSE(Overlap(list, main));
    EXPECT_TRUE(Within(figures, m_area));
    EXPECT_TRUE(Within(list, m_area));
    EXPECT_TRUE(sideview::FiguresReachable(Frame().FiguresWindow()));
    EXPECT_TRUE(sideview::ListShownWhole(Frame().WorstRowsWindow()));
}

const OrderCase kOrders[] = {{"FiguresFirst", 2, 6}, {"WorstRowsFirst", 6, 2}};

INSTANTIATE_TEST_SUITE_P(Cases, Screen1280By1024Order, ::testing::ValuesIn(kOrders), CaseNamed());

// --- scaled by two: 640 x 512 to the program ---------------------------------

class ScaledScreen1280By1024 : public Screen {
protected:
    void SetUp() override {
        Screen::SetUp();
        ASSERT_EQ(Text(m_area), "(0,0)-(640,512)") << "runs under data/screen-1280x1024.json with QT_SCALE_FACTOR=2";
    }
};

// The classic window is taller than the screen: cut to it with a scroll bar
// down (window_test's ScaledScreen), and as wide as the plan and that bar,
// for which the screen has room, so that no bar across is needed.
TEST_F(ScaledScreen1280By1024, ThePlanKeepsItsWidthBesideTheScrollBar) {
    SCROLLINFO down{}, across{};
    ASSERT_TRUE(Frame().GetScrollInfo(SB_VERT, &down));
    ASSERT_TRUE(Frame().GetScrollInfo(SB_HORZ, &across));
    EXPECT_LT(int(down.nPage), down.nMax - down.nMin + 1);
    EXPECT_GE(int(across.nPage), across.nMax - across.nMin + 1);
    CRect client;
    Frame().GetClientRect(&client);
    EXPECT_EQ(client.Width(), kPlotWidth);
    EXPECT_TRUE(Within(MainFrame(), m_area)) << Text(MainFrame());
}

// The figures and the worst rows stay on the screen, every figure within
// reach of the figures window's scroll bar.
TEST_F(ScaledScreen1280By1024, F2AndF6StayOnTheScreen) {
    StartWithAWalk();
    PressF(2);
    PressF(6);
    EXPECT_TRUE(Within(FiguresFrame(), m_area)) << Text(FiguresFrame());
    EXPECT_TRUE(Within(ListFrame(), m_area)) << Text(ListFrame());
    EXPECT_TRUE(sideview::FiguresReachable(Frame().FiguresWindow()));
}

}  // namespace
}  // namespace frametest
