// The figures window's intervals (quivale-viewer --ci): the window shows its
// figures at once and the intervals follow, worked out on a thread of their
// own; a load while they are worked out stops that work, and the intervals
// that come are those of the rows loaded, as the bootstrap library gives them.
#include <QCoreApplication>
#include <QEventLoop>

#include <string>

#include "data/figure_intervals.h"
#include "data/number_text.h"
#include "frame_fixture.h"
#include "support/qt/side_windows_view.h"

namespace frametest {
namespace {

class FigureIntervalsWindowTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Many resamples, so that 1023 rows take seconds and two rows a moment.
        ViewerStart start;
        start.intervals = BootstrapOptions();
        start.intervals->level = Percent(90);
        start.intervals->resamples = 200000;
        m_frame = std::make_unique<CViewerFrame>(std::move(start));
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame->UpdateWindow();
        ASSERT_TRUE(testinput::WaitShown(m_frame.get()));
    }
    void Load(const std::string& name, const std::string& content) {
        WriteFile(m_dir.File(name), content);
        m_dialogs.ChooseNext(m_dir.File(name));
        Deliver(Delivery::Message, UINT('l'), "l");
        testinput::ProcessEvents();
    }
    std::string Text() { return sideview::Figures(Frame().FiguresWindow()); }
    // Events until the intervals are in (the timer that brings them is an event).
    bool WaitForIntervals() {
        for (int i = 0; i < 10000 && Text().find(" [") == std::string::npos; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return Text().find(" [") != std::string::npos;
    }
};

TEST_F(FigureIntervalsWindowTest, ShowFiguresAtOnceAndTheIntervalsOfTheRowsLoadedLast) {
    std::string many;
    for (int i = 0; i < 1023; ++i) many += "0 0 " + std::to_string(i % 37) + " " + std::to_string(i % 11) + "\n";
    Load("many.txt", many);
    testinput::PressKey(Window(), testinput::kKeyF1 + 1);
    testinput::ProcessEvents();
    ASSERT_TRUE(sideview::Facts(Frame().FiguresWindow()).visible);
    EXPECT_NE(Text().find("intervals (90 %): being worked out"), std::string::npos) << Text();
    EXPECT_EQ(Text().find(" ["), std::string::npos) << Text();

    Load("two.txt", "0 0 3 4\n0 0 6 8\n");  // stops the work on many.txt's rows
    ASSERT_TRUE(WaitForIntervals()) << Text();
    EXPECT_NE(sideview::Heading(Frame().FiguresWindow()).find("two.txt: 2 rows"), std::string::npos);
    EXPECT_EQ(Text().find("being worked out"), std::string::npos) << Text();
    BootstrapOptions options;
    options.level = Percent(90);
    options.resamples = 200000;
    const auto expected = FigureIntervals(RowsOfRun({5, 10}, {}, nullptr), PercentileMethod::Linear,
                                          {{FigureKind::Mean}}, options);
    const std::string line = "mean               7.500 px [" + NumberText("%.3f", expected[0]->lo) + ", " +
                             NumberText("%.3f", expected[0]->hi) + "]";
    EXPECT_NE(Text().find(line), std::string::npos) << line << "\n" << Text();
}

TEST_F(FigureIntervalsWindowTest, HidingTheWindowStopsTheWork) {
    std::string many;
    for (int i = 0; i < 1023; ++i) many += "0 0 " + std::to_string(i % 37) + " 1\n";
    Load("many.txt", many);
    testinput::PressKey(Window(), testinput::kKeyF1 + 1);
    testinput::ProcessEvents();
    testinput::PressKey(Window(), testinput::kKeyF1 + 1);  // hidden again: the work is dropped
    testinput::ProcessEvents();
    EXPECT_FALSE(sideview::Facts(Frame().FiguresWindow()).visible);
    testinput::PressKey(Window(), testinput::kKeyF1 + 1);
    testinput::ProcessEvents();
    EXPECT_NE(Text().find("being worked out"), std::string::npos) << Text();
}

}  // namespace
}  // namespace frametest
