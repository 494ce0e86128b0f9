// Rows whose errors overflow the plan's scale are refused in the window as
// quivale-plot refuses them, in its one line, instead of showing "inf"
// metres: the load command and F5 keep the rows shown, F4 asks for another
// distance; so does F4 for a distance that gives no scale at all, which a
// plan frame could not keep.
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "support/qt/side_windows_view.h"

namespace frametest {
namespace {

class NonFiniteRowsTest : public FrameTest {
protected:
    // The window as `quivale-viewer walk.txt` (with --frame at `resolution`) opens it.
    void StartAt(std::optional<double> resolution) {
        WriteFile(m_walk, "10 20 30 40\n100 150 300 400\n");
        ViewerStart start;
        if (resolution) {
            start.frame = PlanFrame();
            start.frame->resolution = *resolution;
        }
        start.results = m_walk;
        StartWith(std::move(start));
        m_dialogs.Clear();
    }
    std::string Figures() { return sideview::Figures(Frame().FiguresWindow()); }
    std::string Refusal(const std::string& path, int row) {
        return "results file '" + path + "' row " + std::to_string(row) +
               ": the error in metres is not a finite number";
    }

    const std::string m_walk = m_dir.File("walk.txt");
};

TEST_F(NonFiniteRowsTest, LoadAndReloadKeepTheRowsShown) {
    StartAt(1e300);  // row 2: 320 px, 3.2e302 m; 2e9 px would overflow
    const std::string figures = Figures();

    WriteFile(m_walk, "10 20 30 40\n0 0 2000000000 0\n");
    PressF(5);
    EXPECT_EQ(m_dialogs.Messages(), std::vector<std::string>{Refusal(m_walk, 2)});
    EXPECT_EQ(Frame().m_nX2[1], 300);
    EXPECT_EQ(Figures(), figures);

    const std::string other = m_dir.File("long.txt");
    WriteFile(other, "0 0 2000000000 0\n");
    m_dialogs.ChooseNext(other);
    Deliver(Delivery::Message, 'l', "l");
    EXPECT_EQ(m_dialogs.Messages().back(), Refusal(other, 1));  // no count message: nothing was taken
    EXPECT_EQ(Frame().ResultsPath(), m_walk);
    EXPECT_EQ(Frame().m_nX2[1], 300);
    EXPECT_EQ(Figures(), figures);
}

TEST_F(NonFiniteRowsTest, TheScaleAsksAgainForADistanceTheRowsOverflow) {
    StartAt(std::nullopt);
    PressF(4);
    LeftClick(Delivery::Toolkit, CPoint(100, 100), false);
    m_dialogs.TypeNext("1e308");  // 1e306 m a pixel: row 2's 320 px overflow
    m_dialogs.AnswerNext(IDOK);   // the refusal
    m_dialogs.TypeNext("5");
    m_dialogs.AnswerNext(IDNO);   // the frame is not saved
    LeftClick(Delivery::Toolkit, CPoint(200, 100), false);
    ASSERT_EQ(m_dialogs.Messages().size(), 2u);
    EXPECT_EQ(m_dialogs.Messages()[0], Refusal(m_walk, 2));
    ASSERT_EQ(m_dialogs.Questions().size(), 2u);
    EXPECT_DOUBLE_EQ(Frame().PlanFrameInUse()->resolution, 0.05);
}

TEST_F(NonFiniteRowsTest, TheScaleAsksAgainForADistanceThatGivesNoScale) {
    StartAt(std::nullopt);
    PressF(4);
    LeftClick(Delivery::Toolkit, CPoint(100, 100), false);
    m_dialogs.TypeNext("1e-320");  // 1e-322 m a pixel: 1 / resolution is not finite
    m_dialogs.TypeNext(std::nullopt);
    LeftClick(Delivery::Toolkit, CPoint(200, 100), false);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0],
              "No scale from 1e-320 metres: resolution 1e-322 is too small: 1 / resolution pixels to the metre is not "
              "finite.");
    EXPECT_FALSE(Frame().PlanFrameInUse());
    EXPECT_FALSE(Frame().PlanScale().Has());
}

}  // namespace
}  // namespace frametest
