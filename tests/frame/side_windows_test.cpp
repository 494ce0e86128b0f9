// F2 and F6 in the main window: the figures window and the worst rows list
// come and go with their key, follow the loads, and a row chosen in the list
// brings the view to its mark.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "side_windows_fixture.h"
#include "support/qt/side_windows_view.h"
#include "support/case_name.h"

namespace frametest {
namespace {

TEST_F(SideWindowsTest, F2ShowsTheFiguresAndTakesThemAwayAgain) {
    Load("run.txt", "0 0 3 4\n0 0 6 8\n");
    PressF(2);
    ASSERT_TRUE(sideview::Facts(Frame().FiguresWindow()).visible);
    EXPECT_EQ(sideview::Facts(Frame().FiguresWindow()).title, "QUIVALE Results Viewer \u2013 Figures");
    EXPECT_NE(sideview::Heading(Frame().FiguresWindow()).find("run.txt: 2 rows"), std::string::npos)
        << sideview::Heading(Frame().FiguresWindow());
    EXPECT_NE(sideview::Figures(Frame().FiguresWindow()).find("max               10.000 px"), std::string::npos)
        << sideview::Figures(Frame().FiguresWindow());
    EXPECT_GT(sideview::Chart(Frame().FiguresWindow()).width, 0);
    PressF(2);
    EXPECT_FALSE(sideview::Facts(Frame().FiguresWindow()).visible);
}

TEST_F(SideWindowsTest, TheOpenWindowsFollowALoad) {
    Load("first.txt", "0 0 3 4\n");
    PressF(2);
    PressF(6);
    Load("second.txt", "0 0 30 40\n0 0 6 8\n1 1 1 1\n");
    EXPECT_NE(sideview::Heading(Frame().FiguresWindow()).find("second.txt: 3 rows"), std::string::npos)
        << sideview::Heading(Frame().FiguresWindow());
    const auto cells = sideview::Cells(Frame().WorstRowsWindow());
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0][0], "1");  // the worst: 50 px
    EXPECT_EQ(cells[2][0], "3");  // the best: 0 px
}

TEST_F(SideWindowsTest, ChoosingARowBringsTheViewToItsMark) {
    Load("run.txt", "10 10 12 12\n450 600 470 640\n");
    testinput::Wheel(Window(), CPoint(20, 20), 7, true);  // 8 x at the top left
    testinput::ProcessEvents();
    PressF(6);
    ASSERT_TRUE(sideview::Facts(Frame().WorstRowsWindow()).visible);
    EXPECT_EQ(sideview::Facts(Frame().WorstRowsWindow()).title, "QUIVALE Results Viewer \u2013 Worst rows");
    sideview::DoubleClickRow(Frame().WorstRowsWindow(), 0);  // row 2, the worse
    testinput::ProcessEvents();
    const PlotView& view = Frame().View();
    ASSERT_EQ(view.ZoomIn(), 8);
    CRect client;
    Frame().GetClientRect(&client);
    // The mark's plan pixel is in the middle of the client area.
    const int centreX = (view.Scroll().x + client.Width() / 2) / 8;
    const int centreY = (view.Scroll().y + client.Height() / 2) / 8;
    EXPECT_NEAR(centreX, 470, 1);
    EXPECT_NEAR(centreY, 640, 1);
    PressF(6);
    EXPECT_FALSE(sideview::Facts(Frame().WorstRowsWindow()).visible);
}

// With floors and a scale, F6 ranks by the penalised error (15 m a floor
// apart: 150 px here), says so, and marks the row on a wrong floor.
TEST_F(SideWindowsTest, WithFloorsF6RanksByThePenalisedErrorAndMarksTheWrongFloor) {
    StartWithFloors();
    PressF(6);
    const SideWindow& list = Frame().WorstRowsWindow();
    ASSERT_TRUE(sideview::Facts(list).visible);
    EXPECT_NE(sideview::Heading(list).find("by the penalised error"), std::string::npos) << sideview::Heading(list);
    const auto cells = sideview::Cells(list);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0][0], "2");  // 10 px + 150 px
    EXPECT_EQ(cells[1][0], "1");
    EXPECT_EQ(cells[2][0], "3");
    EXPECT_EQ(sideview::Marked(list), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(sideview::ListShownWhole(list));
}

// F2 and F6 open and close their windows whichever window has the keyboard:
// the main window, the list or the figures.
enum class In { Main, List, Figures };

struct ToggleCase {
    const char* name;
    bool figuresOpen, listOpen;  // before the key
    In in;
    int key;                     // 2 or 6
    bool figuresAfter, listAfter;
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class SideWindowsToggleTest : public SideWindowsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SideWindowsToggleTest, TheKeyTogglesItsWindowWhereverItIsPressed) {
    const ToggleCase& c = GetParam();
    Load("run.txt", "0 0 3 4\n0 0 6 8\n");
    if (c.figuresOpen) PressF(2);
    if (c.listOpen) PressF(6);
    ASSERT_EQ(sideview::Facts(Frame().FiguresWindow()).visible, c.figuresOpen);
    ASSERT_EQ(sideview::Facts(Frame().WorstRowsWindow()).visible, c.listOpen);
    const sideview::Key key = c.key == 2 ? sideview::Key::F2 : sideview::Key::F6;
    switch (c.in) {
    case In::Main: PressF(c.key); break;
    case In::List:
        ASSERT_TRUE(sideview::ListHasKeyboard(Frame().WorstRowsWindow()));
        sideview::Press(Frame().WorstRowsWindow(), key);
        break;
    case In::Figures: sideview::Press(Frame().FiguresWindow(), key); break;
    }
    EXPECT_EQ(sideview::Facts(Frame().FiguresWindow()).visible, c.figuresAfter);
    EXPECT_EQ(sideview::Facts(Frame().WorstRowsWindow()).visible, c.listAfter);
}

const ToggleCase kToggleCases[] = {
    {"F6InTheMainWindow", false, true, In::Main, 6, false, false},
    {"F6InTheList", false, true, In::List, 6, false, false},
    {"F2InTheList", false, true, In::List, 2, true, true},
    {"F2InTheListClosesTheFigures", true, true, In::List, 2, false, true},
    {"F2InTheFigures", true, false, In::Figures, 2, false, false},
    {"F6InTheFigures", true, false, In::Figures, 6, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SideWindowsToggleTest, ::testing::ValuesIn(kToggleCases), CaseNamed());

// The tooltip of a point gives its row's error as F6 lists it, in pixels
// and in metres.
TEST_F(SideWindowsTest, TheTooltipGivesTheErrorAsF6Does) {
    StartWithFloors();
    PressF(6);
    const auto cells = sideview::Cells(Frame().WorstRowsWindow());
    const std::vector<std::string> headings = sideview::Headings(Frame().WorstRowsWindow());
    const auto column = [&](const std::string& heading) {
        return std::size_t(std::find(headings.begin(), headings.end(), heading) - headings.begin());
    };
    ASSERT_LT(column("error (m)"), headings.size());
    PressF(6);
    // The second point of each row, and the row it belongs to in the list.
    const CPoint points[] = {{30, 40}, {100, 110}, {230, 200}};
    for (int row = 0; row < 3; ++row) {
        testinput::Rest(Window(), points[row]);
        testinput::ProcessEvents();
        const std::string tip(Frame().GetToolTipText());
        const auto listed = std::find_if(cells.begin(), cells.end(),
                                         [&](const auto& r) { return r[0] == std::to_string(row + 1); });
        ASSERT_NE(listed, cells.end());
        const std::string error =
            "error " + (*listed)[column("error (px)")] + " px = " + (*listed)[column("error (m)")] + " m";
        EXPECT_NE(tip.find(error), std::string::npos) << tip << " has no " << error;
    }
}

}  // namespace
}  // namespace frametest
