// F2 and F6 in the main window: the figures window and the worst rows list
// come and go with their key, follow the loads, and a row chosen in the list
// brings the view to its mark.
#include <string>

#include "frame_fixture.h"
#include "support/qt/side_windows_view.h"

namespace frametest {
namespace {

class SideWindowsTest : public FrameTest {
protected:
    void PressF(int n) {
        testinput::PressKey(Window(), testinput::kKeyF1 + n - 1);
        testinput::ProcessEvents();
    }
    void Load(const std::string& name, const std::string& content) {
        WriteFile(m_dir.File(name), content);
        m_dialogs.ChooseNext(m_dir.File(name));
        Deliver(Delivery::Message, UINT('l'), "l");
        testinput::ProcessEvents();
    }
};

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

}  // namespace
}  // namespace frametest
