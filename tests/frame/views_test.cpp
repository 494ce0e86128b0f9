// The new views and keys of the window: the whole classic key table again
// in every new mode (zoomed, scrolled, errors in colour, a large plan), the
// wheel's zoom around the pointer and a sample added at 8x, the help, the
// tooltip, the scale, the reload, and the flash of a row's mark.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "data/layers.h"
#include "data/plan_frame.h"
#include "frame_fixture.h"
#include "render/view_painter.h"
#include "support/input_results.h"
#include "support/view_pictures.h"

namespace frametest {
namespace {

enum class Mode { Zoomed2, Zoomed8Scrolled, Coloured, LargePlan, LargePlanQuarter };

const char* Name(Mode m) {
    switch (m) {
        case Mode::Zoomed2: return "Zoomed2";
        case Mode::Zoomed8Scrolled: return "Zoomed8Scrolled";
        case Mode::Coloured: return "Coloured";
        case Mode::LargePlan: return "LargePlan";
        case Mode::LargePlanQuarter: return "LargePlanQuarter";
    }
    return "";
}

bool Large(Mode m) { return m == Mode::LargePlan || m == Mode::LargePlanQuarter; }

class ViewsTest : public FrameTest {
protected:
    // A frame with a 1400 x 1100 plan in place of the built-in one.
    void UseLargePlan() {
        testinput::ReleaseButtons(Window());
        m_frame.reset();
        ViewerStart start;
        start.map = PatternPlan(1400, 1100);
        ASSERT_TRUE(m_images.UseMap(start.map));
        m_frame = std::make_unique<CViewerFrame>(std::move(start));
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame->UpdateWindow();
        ASSERT_TRUE(testinput::WaitShown(m_frame.get()));
    }

    void EnterMode(Mode m) {
        if (Large(m)) UseLargePlan();
        FillSomeState();
        const CPoint pointer(260, 300);
        switch (m) {
            case Mode::Zoomed2: testinput::Wheel(Window(), pointer, 1, true); break;
            case Mode::Zoomed8Scrolled:
                testinput::Wheel(Window(), pointer, 7, true);
                testinput::PressKey(Window(), testinput::kKeyDown);
                testinput::Wheel(Window(), pointer, -1, false, true);
                break;
            case Mode::Coloured: PressF(3); break;
            case Mode::LargePlan: testinput::PressKey(Window(), testinput::kKeyDown); break;
            case Mode::LargePlanQuarter: testinput::Wheel(Window(), pointer, -2, true); break;
        }
        testinput::ProcessEvents();
    }

    CRect Client() {
        CRect client;
        Frame().GetClientRect(&client);
        return client;
    }

    // What the client area must show: the 1:1 plot through the view.
    PixelImage ExpectedNow() {
        const PlotView& view = Frame().View();
        const CRect client = Client();
        const CRect reach = view.PlanRectShownBy(client);
        PixelImage full;
        if (Frame().ErrorColoursShown()) {
            RowColours colours;
            colours.Update(Frame(), Frame().PlanScale(), Frame().ErrorMax());
            full = RenderWith(colours, std::max(reach.right, 1), std::max(reach.bottom, 1));
        } else {
            full = RenderPlot(Frame(), m_images, std::max(reach.right, 1), std::max(reach.bottom, 1));
        }
        return ExpectedView(full, view.ZoomIn(), view.ZoomOut(), view.Scroll().x, view.Scroll().y, client.Width(),
                            client.Height());
    }

    PixelImage RenderWith(RowColours& colours, int width, int height) {
        PlotLook look;
        look.colours = &colours;
        return RenderClient(width, height, [&](CDC& dc) {
            PaintPlot(dc, Frame(), m_images.m_dcMap, m_images.m_dcMark, m_images.MapWidth(), m_images.MapHeight(),
                      look);
        });
    }

    // The whole client area as it must be, the legend's corner aside.
    std::string ViewDifferences() {
        PixelImage shown = Shown(), expected = ExpectedNow();
        if (Frame().ErrorColoursShown()) {
            const CRect legend = LegendRect(shown.width);
            for (int y = legend.top; y < legend.bottom; ++y)
                for (int x = std::max(legend.left, 0); x < legend.right; ++x)
                    shown.pixels[std::size_t(y) * std::size_t(shown.width) + std::size_t(x)] =
                        expected.At(x, y);
        }
        return Differences(shown, expected, 0, 0, shown.width, shown.height);
    }
};

class ModeKeyTest : public ViewsTest, public ::testing::WithParamInterface<Mode> {};

// Every character: its one layer flips, S and l open their dialogs, the
// others do nothing but repaint; the mode stays as it was.
TEST_P(ModeKeyTest, EveryCharacterDoesWhatItAlwaysDid) {
    EnterMode(GetParam());
    const int zoomIn = Frame().View().ZoomIn(), zoomOut = Frame().View().ZoomOut();
    const CPoint scroll = Frame().View().Scroll();
    ASSERT_FALSE(Frame().View().IsClassic() && GetParam() != Mode::Coloured);
    ASSERT_EQ(ViewDifferences(), "");
    std::vector<UINT> keys = {'\r', '\t', 0x1b, 0xe9, 0x7f};
    for (UINT c = 0x20; c < 0x7f; ++c) keys.push_back(c);
    for (const UINT c : keys) {
        SCOPED_TRACE("character " + std::to_string(c));
        bool before[6];
        for (int i = 0; i < 6; ++i) before[i] = Frame().*kLayerSwitches[std::size_t(i)].member;
        m_dialogs.Clear();
        if (c == 'S' || c == 'l') m_dialogs.ChooseNext(std::nullopt);
        Smear();
        Deliver(Delivery::Message, c, "");
        const LayerSwitch* layer = LayerForKey(c);
        for (int i = 0; i < 6; ++i) {
            const bool flips = layer && layer->member == kLayerSwitches[std::size_t(i)].member;
            ASSERT_EQ(Frame().*kLayerSwitches[std::size_t(i)].member, flips ? !before[i] : before[i]);
        }
        ASSERT_EQ(m_dialogs.FileRequests().size(), c == 'S' || c == 'l' ? 1u : 0u);
        ASSERT_TRUE(m_dialogs.Messages().empty());
        ASSERT_EQ(ViewDifferences(), "");
    }
    EXPECT_EQ(Frame().View().ZoomIn(), zoomIn);
    EXPECT_EQ(Frame().View().ZoomOut(), zoomOut);
    EXPECT_EQ(Frame().View().Scroll().x, scroll.x);
    EXPECT_EQ(Frame().View().Scroll().y, scroll.y);
    EXPECT_EQ(Frame().ErrorColoursShown(), GetParam() == Mode::Coloured);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeKeyTest,
                         ::testing::Values(Mode::Zoomed2, Mode::Zoomed8Scrolled, Mode::Coloured, Mode::LargePlan,
                                           Mode::LargePlanQuarter),
                         [](const auto& p) { return std::string(Name(p.param)); });

// At 8x a sample lands on the plan pixel under the pointer, and only its
// square (8 x 8 client pixels to each plan pixel) is repainted.
TEST_F(ViewsTest, ASampleAddedAtEightTimesLandsOnItsPixelAndRepaintsItsSquare) {
    FillSomeState();
    testinput::Wheel(Window(), CPoint(250, 250), 7, true);
    testinput::ProcessEvents();
    ASSERT_EQ(Frame().View().ZoomIn(), 8);
    const CPoint at(301, 333);
    const CPoint plan = Frame().View().PlanPixelAt(at);
    Smear();
    LeftClick(Delivery::Toolkit, at, true);
    ASSERT_EQ(Frame().m_nSamples, 3);
    EXPECT_EQ(Frame().m_nSampleX[2], plan.x);
    EXPECT_EQ(Frame().m_nSampleY[2], plan.y);
    const CRect square = Frame().View().ClientRectOf(CRect(plan.x - 3, plan.y - 3, plan.x + 3, plan.y + 3));
    EXPECT_EQ(square.Width(), 48);
    const PixelImage shown = Shown(), expected = ExpectedNow();
    EXPECT_EQ(Differences(shown, expected, square.left, square.top, square.right, square.bottom), "");
    PixelImage outside = shown;
    for (int y = square.top; y < square.bottom; ++y)
        for (int x = square.left; x < square.right; ++x)
            outside.pixels[std::size_t(y) * std::size_t(outside.width) + std::size_t(x)] = kStalePixel;
    EXPECT_EQ(NotColour(outside, kStalePixel, 0, 0, outside.width, outside.height), "");
    // A plain click tells the plan pixel.
    LeftClick(Delivery::Toolkit, at, false);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0], "(" + std::to_string(plan.x) + "," + std::to_string(plan.y) + ")");
    // Home: 1:1 at the top left, the classic window again.
    testinput::PressKey(Window(), testinput::kKeyHome);
    testinput::ProcessEvents();
    EXPECT_TRUE(Frame().View().IsClassic());
    EXPECT_EQ(Client().Width(), kPlotWidth);
    EXPECT_EQ(WholeRepaintDifferences(), "");
}

// F1 shows the help; any key or click then closes it and does nothing else.
TEST_F(ViewsTest, AnyKeyOrClickClosesTheHelpAndDoesNothingElse) {
    FillSomeState();
    const std::function<void()> closers[] = {
        [&] { Deliver(Delivery::Toolkit, 'm', "m"); },
        [&] { LeftClick(Delivery::Toolkit, CPoint(200, 200), false); },
        [&] { LeftClick(Delivery::Message, CPoint(200, 200), true); },
        [&] { MiddleClick(Delivery::Toolkit, CPoint(200, 200)); },
        [&] { testinput::Click(Window(), testinput::Button::Right, CPoint(5, 5)); },
        [&] { PressF(3); },
        [&] { Deliver(Delivery::Toolkit, 'l', "l"); },
    };
    for (const auto& close : closers) {
        PressF(1);
        ASSERT_TRUE(Frame().HelpShown());
        EXPECT_NE(WholeRepaintDifferences(), "");
        close();
        testinput::ProcessEvents();
        EXPECT_FALSE(Frame().HelpShown());
        EXPECT_TRUE(Frame().m_bShowMap);
        EXPECT_FALSE(Frame().ErrorColoursShown());
        EXPECT_EQ(Frame().m_nSamples, 2);
        EXPECT_TRUE(m_dialogs.Messages().empty());
        EXPECT_TRUE(m_dialogs.FileRequests().empty());
        EXPECT_EQ(WholeRepaintDifferences(), "");
    }
}

// F3 colours the marks and arcs, the classic layer key still hides them,
// and F3 again is the classic red.
TEST_F(ViewsTest, ErrorColoursGoWithTheMarksKeyAndBack) {
    FillSomeState();
    PressF(3);
    ASSERT_TRUE(Frame().ErrorColoursShown());
    EXPECT_EQ(ViewDifferences(), "");
    EXPECT_NE(Differences(Shown(), Expected(), 0, 0, kPlotWidth, kPlotHeight), "");
    // Other rows (as a load brings them) get their own colours at the next paint.
    Frame().m_nX2[0] = 160;
    Frame().m_nY2[0] = 210;
    Frame().m_nX1[2] = Frame().m_nY1[2] = Frame().m_nX2[2] = Frame().m_nY2[2] = PlotData::kEnd;
    Frame().InvalidateRect(nullptr, TRUE);
    Frame().UpdateWindow();
    EXPECT_EQ(ViewDifferences(), "");
    Deliver(Delivery::Toolkit, 'e', "e");
    EXPECT_FALSE(Frame().m_bShowMarks);
    EXPECT_EQ(ViewDifferences(), "");
    Deliver(Delivery::Toolkit, 'e', "e");
    PressF(3);
    EXPECT_FALSE(Frame().ErrorColoursShown());
    EXPECT_EQ(WholeRepaintDifferences(), "");
}

// The pointer resting on a point shows its row in a tooltip; no plot pixel changes.
TEST_F(ViewsTest, RestingOnAPointTellsItsRowWithoutTouchingThePlot) {
    FillSomeState();
    Smear();
    testinput::Rest(Window(), CPoint(190, 240));  // the second point of row 2
    testinput::ProcessEvents();
    const std::string tip(Frame().GetToolTipText());
    EXPECT_NE(tip.find("Row 2"), std::string::npos) << tip;
    EXPECT_NE(tip.find("(200,250)"), std::string::npos) << tip;
    EXPECT_NE(tip.find("14.142 px"), std::string::npos) << tip;
    EXPECT_EQ(UntouchedDifferences(), "");
    testinput::Rest(Window(), CPoint(20, 600));  // nothing there
    testinput::ProcessEvents();
    EXPECT_EQ(std::string(Frame().GetToolTipText()), "");
}

// F4: two clicks pick the points instead of their classic actions, the
// typed distance sets the scale, and the frame file is saved on request.
TEST_F(ViewsTest, TheScaleFromTwoClicksAndADistanceIsSavedAsAPlanFrame) {
    FillSomeState();
    int changes = 0;
    Frame().AddDataChangedListener([&] { ++changes; });
    PressF(4);
    EXPECT_EQ(Frame().ScalePointsPicked(), 0);
    LeftClick(Delivery::Toolkit, CPoint(100, 100), false);
    LeftClick(Delivery::Toolkit, CPoint(100, 100), true);  // the same pixel: still waiting
    EXPECT_EQ(Frame().ScalePointsPicked(), 1);
    const std::string saved = m_dir.File("plan frame.yaml");
    m_dialogs.TypeNext("twelve");
    m_dialogs.TypeNext("5");
    m_dialogs.AnswerNext(IDOK);   // not a distance
    m_dialogs.AnswerNext(IDYES);  // save it
    m_dialogs.ChooseNext(saved);
    LeftClick(Delivery::Toolkit, CPoint(200, 100), true);
    EXPECT_EQ(Frame().m_nSamples, 2);
    EXPECT_EQ(Frame().ScalePointsPicked(), -1);
    EXPECT_DOUBLE_EQ(Frame().PlanFrameInUse()->resolution, 0.05);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(m_dialogs.Messages().size(), 2u);
    EXPECT_EQ(m_dialogs.Messages()[0].rfind("Not a distance in metres", 0), 0u);
    const PlanFrame frame = ValueOf(ReadPlanFrame(saved));
    EXPECT_DOUBLE_EQ(frame.resolution, 0.05);
    EXPECT_EQ(frame.originX, 0);
    EXPECT_EQ(frame.image, "");
    EXPECT_EQ(WholeRepaintDifferences(), "");
    // The tooltip gives metres now.
    testinput::Rest(Window(), CPoint(190, 240));
    testinput::ProcessEvents();
    EXPECT_NE(std::string(Frame().GetToolTipText()).find("0.707 m"), std::string::npos);
}

TEST_F(ViewsTest, FourAgainOrCancelEndsTheScaleWithoutOne) {
    PressF(4);
    PressF(4);
    LeftClick(Delivery::Message, CPoint(10, 20), false);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0], "(10,20)");
    PressF(4);
    LeftClick(Delivery::Message, CPoint(10, 20), false);
    m_dialogs.TypeNext(std::nullopt);
    LeftClick(Delivery::Message, CPoint(60, 20), false);
    EXPECT_FALSE(Frame().PlanScale().Has());
    EXPECT_EQ(Frame().ScalePointsPicked(), -1);
    EXPECT_EQ(WholeRepaintDifferences(), "");
}

// F5 reads the files again at the zoom and place of the view; samples
// changed since they were read are replaced only after a Yes.
TEST_F(ViewsTest, ReloadReadsTheFilesAgainKeepingTheView) {
    const std::string results = m_dir.File("walk.txt"), samples = m_dir.File("walk.samples");
    WriteFile(results, "10 20 30 40\n");
    WriteFile(samples, "5,6\n");
    for (const std::string& path : {results, samples}) {
        m_dialogs.ChooseNext(path);
        Deliver(Delivery::Message, 'l', "l");
    }
    testinput::Wheel(Window(), CPoint(100, 100), 3, true);
    const int zoom = Frame().View().ZoomIn();
    const CPoint scroll = Frame().View().Scroll();
    WriteFile(results, "10 20 30 40\n50 60 70 80\n");
    WriteFile(samples, "7,8\n9,10\n");
    Frame().AddSample(1, 1);
    m_dialogs.Clear();
    m_dialogs.AnswerNext(IDNO);
    PressF(5);
    EXPECT_EQ(Frame().m_nX1[1], 50);
    EXPECT_EQ(Frame().m_nSamples, 2);  // kept: the answer was No
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.MessageTypes()[0], MB_YESNO);
    m_dialogs.Clear();
    m_dialogs.AnswerNext(IDYES);
    PressF(5);
    EXPECT_EQ(Frame().m_nSamples, 2);
    EXPECT_EQ(Frame().m_nSampleX[0], 7);
    PressF(5);  // unchanged now: no question, no count
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(Frame().View().ZoomIn(), zoom);
    EXPECT_EQ(Frame().View().Scroll().x, scroll.x);
    EXPECT_EQ(Frame().View().Scroll().y, scroll.y);
    EXPECT_EQ(ViewDifferences(), "");
}

// The row's mark flashes for about a second, then the plot is as before.
TEST_F(ViewsTest, AFlashedMarkComesBackAsItWas) {
    FillSomeState();
    Frame().CentreViewOn(320, 380);
    Frame().FlashRowMark(2);
    testinput::ProcessEvents();
    EXPECT_NE(WholeRepaintDifferences(), "");
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1600);
    while (std::chrono::steady_clock::now() < end) {
        testinput::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(WholeRepaintDifferences(), "");
}

// Files given at start are read as l reads them, without the count messages.
TEST_F(ViewsTest, StartFilesAreReadWithoutTheirCounts) {
    const std::string results = m_dir.File("start.txt"), samples = m_dir.File("start.samples");
    WriteFile(results, "10 20 30 40\n");
    WriteFile(samples, "5,6\n");
    ViewerStart start;
    start.results = results;
    start.samples = samples;
    Restart(std::move(start));
    EXPECT_EQ(Frame().m_nX1[0], 10);
    EXPECT_EQ(Frame().m_nSamples, 1);
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(Frame().ResultsPath(), results);
    EXPECT_EQ(WholeRepaintDifferences(), "");
}

}  // namespace
}  // namespace frametest
