// Floors belong to the results file they came with: loading another results
// file drops them (the figures and the tooltips say so), reading the same
// file again with F5 keeps them.
#include <string>

#include "frame_fixture.h"
#include "support/qt/side_windows_view.h"

namespace frametest {
namespace {

class FloorsFollowTest : public FrameTest {
protected:
    // The window as `quivale-viewer runA.txt --floors floorsA.txt` opens it.
    void SetUp() override {
        FrameTest::SetUp();
        WriteFile(m_dir.File("runA.txt"), "100 150 110 160\n200 250 190 240\n");
        WriteFile(m_dir.File("runB.txt"), "100 150 112 160\n200 250 180 240\n");
        ViewerStart start;
        start.results = m_dir.File("runA.txt");
        start.floors = std::vector<FloorPair>{{0, 0}, {0, 1}};
        start.floorsName = "floorsA.txt";
        StartWith(std::move(start));
    }
    std::string Figures() { return sideview::Figures(Frame().FiguresWindow()); }
    std::string Heading() { return sideview::Heading(Frame().FiguresWindow()); }
    std::string ToolTip() {
        testinput::Rest(Window(), CPoint(110, 160));  // the second point of row 1
        testinput::ProcessEvents();
        return Frame().GetToolTipText().Str();
    }
};

TEST_F(FloorsFollowTest, AnotherResultsFileDropsThemAndTheSameOneKeepsThem) {
    ASSERT_NE(Figures().find("floor_hit"), std::string::npos) << Figures();
    Frame().ReloadFiles();  // F5: the same file
    testinput::ProcessEvents();
    ASSERT_TRUE(Frame().Floors().has_value());
    EXPECT_NE(Figures().find("floor_hit"), std::string::npos) << Figures();
    EXPECT_NE(ToolTip().find("floor 0, estimated 0"), std::string::npos) << ToolTip();

    m_dialogs.ChooseNext(m_dir.File("runB.txt"));
    Deliver(Delivery::Message, 'l', "l");
    ASSERT_EQ(Frame().ResultsPath(), m_dir.File("runB.txt"));
    EXPECT_FALSE(Frame().Floors().has_value());
    EXPECT_EQ(Figures().find("floor_hit"), std::string::npos) << Figures();
    EXPECT_NE(Figures().find("no floors: 'floorsA.txt' belongs to runA.txt"), std::string::npos) << Figures();
    EXPECT_NE(Heading().find("runB.txt: 2 rows, no scale, no floors"), std::string::npos) << Heading();
    const std::string tip = ToolTip();
    EXPECT_NE(tip.find("no floors"), std::string::npos) << tip;
    EXPECT_EQ(tip.find("floor 0"), std::string::npos) << tip;
}

}  // namespace
}  // namespace frametest
