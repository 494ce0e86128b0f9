// The viewer's window: its title, place and size, the plot fixed at the top
// left whatever the size, what the screen shows (also on a scaled screen),
// and the end of the process when the window closes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "frame_fixture.h"

namespace frametest {
namespace {

TEST_F(FrameTest, TitledAtTheTopLeftWithAClientAreaOf521By696) {
    const testinput::WindowFacts facts = testinput::Facts(Window());
    EXPECT_EQ(facts.title, "QUIVALE Results Viewer v1.2");
    EXPECT_EQ(std::string(Frame().GetWindowText()), "QUIVALE Results Viewer v1.2");
    EXPECT_TRUE(facts.visible);
    EXPECT_EQ(facts.frame.left, 0);
    EXPECT_EQ(facts.frame.top, 0);
    EXPECT_EQ(facts.client.Width(), 521);
    EXPECT_EQ(facts.client.Height(), 696);
    CRect client;
    Frame().GetClientRect(&client);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.Width(), 521);
    EXPECT_EQ(client.Height(), 696);
    EXPECT_TRUE(facts.resizable);
    EXPECT_TRUE(facts.maximizable);
}

TEST_F(FrameTest, TheFirstPaintShowsTheStartingStateOnScreen) {
    EXPECT_EQ(WholeRepaintDifferences(), "");
    double ratio = 0;
    const PixelImage screen = testinput::ScreenPixels(Window(), &ratio);
    EXPECT_EQ(ratio, 1.0);
    EXPECT_EQ(Differences(screen, Expected(), 0, 0, kPlotWidth, kPlotHeight), "");
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

TEST_F(FrameTest, StartsWithNoFileAnEmptyTableAndListAndEveryLayerOn) {
    EXPECT_EQ(Frame().m_pFile, nullptr);
    EXPECT_TRUE(Frame().m_strText.IsEmpty());
    EXPECT_EQ(Frame().m_nX1[0], PlotData::kEnd);
    EXPECT_EQ(Frame().m_nSamples, 0);
    for (bool on : {Frame().m_bShowNumbers, Frame().m_bShowMap, Frame().m_bShowFirstPath, Frame().m_bShowSecondPath,
                    Frame().m_bShowMarks, Frame().m_bShowSamples})
        EXPECT_TRUE(on);
}

// Whatever the window's size, the plot stays 521 x 696 at the top left and
// the rest of the client area is the window background.
TEST_F(FrameTest, ThePlotStaysAtTheTopLeftWhateverTheSize) {
    FillSomeState();
    struct Size {
        int width, height;
    };
    const PixelImage plot = Expected();
    for (const Size size : {Size{800, 900}, Size{300, 200}, Size{521, 696}, Size{1000, 700}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        testinput::Resize(Window(), size.width, size.height);
        testinput::ProcessEvents();
        const PixelImage shown = Shown();
        ASSERT_EQ(shown.width, size.width);
        ASSERT_EQ(shown.height, size.height);
        const int w = std::min(size.width, kPlotWidth), h = std::min(size.height, kPlotHeight);
        EXPECT_EQ(Differences(shown, plot, 0, 0, w, h), "");
        if (size.width > kPlotWidth) {
            EXPECT_EQ(NotColour(shown, kWhitePixel, kPlotWidth, 0, size.width, size.height), "");
        }
        if (size.height > kPlotHeight) {
            EXPECT_EQ(NotColour(shown, kWhitePixel, 0, kPlotHeight, size.width, size.height), "");
        }
    }
    testinput::Maximize(Window());
    testinput::ProcessEvents();
    const PixelImage shown = Shown();
    EXPECT_GT(shown.width, kPlotWidth);
    EXPECT_GT(shown.height, kPlotHeight);
    EXPECT_EQ(Differences(shown, plot, 0, 0, kPlotWidth, kPlotHeight), "");
}

// Back at 1:1 in a window larger than the plan, what a zoomed view showed
// beyond the plan is the window background again; the plan's rectangle is
// the plot, its map or the white without it.
TEST_F(FrameTest, BeyondThePlanTheBackgroundComesBackAfterAZoomedView) {
    FillSomeState();
    testinput::Resize(Window(), 800, 900);
    testinput::ProcessEvents();
    for (bool map : {true, false}) {
        SCOPED_TRACE(map ? "map" : "no map");
        Frame().m_bShowMap = map;
        testinput::Wheel(Window(), CPoint(100, 100), 1, true);  // 2x: the plot covers everything
        testinput::ProcessEvents();
        ASSERT_EQ(Frame().View().ZoomIn(), 2);
        testinput::PressKey(Window(), testinput::kKeyHome);
        testinput::ProcessEvents();
        ASSERT_TRUE(Frame().View().IsClassic());
        const PixelImage shown = Shown();
        EXPECT_EQ(Differences(shown, Expected(), 0, 0, kPlotWidth, kPlotHeight), "");
        EXPECT_EQ(NotColour(shown, kWhitePixel, kPlotWidth, 0, 800, 900), "");
        EXPECT_EQ(NotColour(shown, kWhitePixel, 0, kPlotHeight, 800, 900), "");
    }
}

// A screen of `width` x `height` device pixels scaled by `scale`, for a fresh
// copy of the test program (the screen is set before the toolkit starts).
// The offscreen platform reads it from a file of this folder.
void UseScaledScreen(const TempDir& dir, int width, int height, const char* scale) {
    const std::string config = dir.File("screen.json");
    WriteFile(config, "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " +
                          std::to_string(width) + ", \"height\": " + std::to_string(height) +
                          ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    setenv("QT_SCALE_FACTOR", scale, 1);
}

void UseTheTestsScreen() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("QT_SCALE_FACTOR");
}

// Runs `check` in a fresh copy of the test program on that screen; it ends
// with status 0 when all held.
void ExpectOnScaledScreen(int width, int height, const char* scale, void (*check)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir(false);
    UseScaledScreen(dir, width, height, scale);
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
    UseTheTestsScreen();
}

// A scaled screen is set before the toolkit starts, so this runs in a fresh
// copy of the test program with QT_SCALE_FACTOR=2, on a screen that holds
// the window whole: each client pixel is a crisp 2 x 2 block of the screen,
// and a click still gives a client pixel.
TEST(ScaledScreen, EachPixelIsACrispBlockAndClicksGiveClientPixels) {
    ExpectOnScaledScreen(2400, 2400, "2", [] {
        ScriptedDialogs dialogs;
        PlotImages images;
        if (!images.LoadBuiltIn()) std::_Exit(10);
        CViewerFrame frame;
        frame.ShowWindow(SW_SHOWNORMAL);
        frame.UpdateWindow();
        if (!testinput::WaitShown(&frame)) std::_Exit(11);
        testinput::ButtonDown(&frame, testinput::Button::Right, CPoint(100, 200));
        testinput::Click(&frame, testinput::Button::Left, CPoint(100, 200));
        testinput::ButtonUp(&frame, testinput::Button::Right, CPoint(100, 200));
        testinput::ProcessEvents();
        if (frame.m_nSamples != 1 || frame.m_nSampleX[0] != 100 || frame.m_nSampleY[0] != 200) std::_Exit(12);
        double ratio = 0;
        const PixelImage screen = testinput::ScreenPixels(&frame, &ratio);
        if (ratio != 2.0 || screen.width != 2 * kPlotWidth || screen.height != 2 * kPlotHeight) {
            std::fprintf(stderr, "screen %dx%d at ratio %g\n", screen.width, screen.height, ratio);
            std::_Exit(13);
        }
        const PixelImage plot = RenderPlot(frame, images);
        for (int y = 0; y < kPlotHeight; ++y)
            for (int x = 0; x < kPlotWidth; ++x)
                for (int d = 0; d < 4; ++d)
                    if (screen.At(2 * x + d % 2, 2 * y + d / 2) != plot.At(x, y)) {
                        std::fprintf(stderr, "client pixel (%d,%d) is not a crisp block\n", x, y);
                        std::_Exit(14);
                    }
        std::_Exit(0);
    });
}

// A screen of 1280 x 1024 scaled by two has a work area of 640 x 512: the
// window fits it, with scroll bars that reach every plan pixel.
TEST(ScaledScreen, TheWindowFitsTheWorkAreaWithScrollBars) {
    ExpectOnScaledScreen(1280, 1024, "2", [] {
        ScriptedDialogs dialogs;
        CViewerFrame frame;
        frame.ShowWindow(SW_SHOWNORMAL);
        frame.UpdateWindow();
        if (!testinput::WaitShown(&frame)) std::_Exit(10);
        CRect work;
        if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) || work.Width() != 640) std::_Exit(11);
        const testinput::WindowFacts facts = testinput::Facts(&frame);
        if (facts.frame.Width() > work.Width() || facts.frame.Height() > work.Height()) {
            std::fprintf(stderr, "window %dx%d on a work area of %dx%d\n", facts.frame.Width(), facts.frame.Height(),
                         work.Width(), work.Height());
            std::_Exit(12);
        }
        SCROLLINFO down, across;
        if (!frame.GetScrollInfo(SB_VERT, &down) || !frame.GetScrollInfo(SB_HORZ, &across)) std::_Exit(13);
        CRect client;
        frame.GetClientRect(&client);
        const PlotView& view = frame.View();
        if (view.MaxScrollY() + client.Height() < kPlotHeight || down.nMax - down.nMin + 1 < kPlotHeight ||
            int(down.nPage) != client.Height()) {
            std::fprintf(stderr, "rows reach %d of %d\n", view.MaxScrollY() + client.Height(), kPlotHeight);
            std::_Exit(14);
        }
        if (client.Width() < kPlotWidth && view.MaxScrollX() + client.Width() < kPlotWidth) std::_Exit(15);
        std::_Exit(0);
    });
}

// --- the end ----------------------------------------------------------------
//
// Closing the window ends the process at once with status 0, through exit():
// each case runs in a fresh copy of the test program. On the way out, an
// exit handler of the child checks that the results file open at that moment
// was closed and that nothing was written; a failed check changes the status.

struct EndCheck {
    int fd = -1;
    std::string folder;
};
EndCheck g_end;

void CheckAtExit() {
    if (g_end.fd >= 0 && fcntl(g_end.fd, F_GETFD) != -1) {
        std::fprintf(stderr, "the results file is still open\n");
        std::_Exit(20);
    }
    for (const auto& entry : std::filesystem::directory_iterator(g_end.folder))
        if (entry.path().filename() != "walk.txt") {
            std::fprintf(stderr, "written on the way out: %s\n", entry.path().c_str());
            std::_Exit(21);
        }
    std::filesystem::remove_all(g_end.folder);
}

// Runs `close` on a shown viewer with two samples, inside a box about
// the results file it is reading, so that the file is open at that moment.
void CloseWhileReading(const std::function<void(CViewerFrame&)>& close) {
    struct ClosingDialogs : ScriptedDialogs {
        CViewerFrame* frame = nullptr;
        std::function<void(CViewerFrame&)> close;
        int MessageBox(const std::string& text, UINT type) override {
            ScriptedDialogs::MessageBox(text, type);
            if (text.rfind("Read in", 0) == 0 && frame && frame->m_pFile) {
                g_end.fd = fileno(frame->m_pFile);
                close(*frame);
                testinput::ProcessEvents();
            }
            std::_Exit(30);  // still running: the close did not end the process
        }
    } dialogs;
    dialogs.close = close;
    char folder[] = "/tmp/quivale-end-XXXXXX";
    if (mkdtemp(folder) == nullptr) std::_Exit(31);
    g_end.folder = folder;
    std::filesystem::current_path(folder);
    if (FILE* walk = std::fopen("walk.txt", "w")) {
        std::fputs("10 20 30 40\n", walk);
        std::fclose(walk);
    }
    std::atexit(CheckAtExit);
    CViewerFrame frame;
    dialogs.frame = &frame;
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.UpdateWindow();
    if (!testinput::WaitShown(&frame)) std::_Exit(32);
    frame.AddSample(1, 2);
    frame.AddSample(3, 4);
    dialogs.ChooseNext(std::string(folder) + "/walk.txt");
    AfxMessage key;
    key.message = WM_CHAR;
    key.nChar = 'l';
    frame.SendMessage(key);
    std::_Exit(33);
}

TEST(WindowEnd, ClosingFromTheTitleBarExitsAtOnceWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CloseWhileReading([](CViewerFrame& f) { testinput::Close(&f); }), ::testing::ExitedWithCode(0),
                "");
}

TEST(WindowEnd, TheDestroyMessageExitsAtOnceWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CloseWhileReading([](CViewerFrame& f) { f.DestroyWindow(); }), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace frametest
