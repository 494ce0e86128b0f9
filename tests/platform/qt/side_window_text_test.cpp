// The figures window on the offscreen platform: it comes into view beside
// the main window and on the screen, is not modal, leaves the keyboard to
// the main window, shows its lines and chart, and follows updates.
#include <ostream>
#include <string>
#include <vector>

#include "side_window_fixture.h"
#include "support/case_name.h"

namespace sidetest {
namespace {

// --- the figures window -----------------------------------------------------

const std::string kSomeFigures =
    "rows                2\n"
    "mean            7.500 px         0.750 m\n"
    "score_mean_penalised        82.500 px         8.250 m\n";

TEST_F(SideWindowTest, FiguresComeBesideTheMainWindowAndLeaveItTheKeyboard) {
    const CRect main = PlaceMain(0, 0, 200, 300);
    FiguresWindow figures;
    figures.SetContent({"run.txt: 2 rows", kSomeFigures, Picture(240, 160)});
    EXPECT_FALSE(figures.IsVisible());
    ShowBesideMain(figures);
    EXPECT_TRUE(figures.IsVisible());
    const sideview::SideFacts facts = sideview::Facts(figures);
    EXPECT_EQ(facts.title, "QUIVALE Results Viewer \u2013 Figures");
    EXPECT_FALSE(facts.modal);
    EXPECT_TRUE(Within(facts.frame, m_area)) << Text(facts.frame) << " off " << Text(m_area);
    EXPECT_EQ(facts.frame.left, main.right) << Text(facts.frame) << " beside " << Text(main);
    EXPECT_EQ(facts.frame.top, main.top);
    EXPECT_EQ(sideview::ActiveTitle(), kMainTitle);
    ExpectTheMainWindowTakesInput();
    // In view already, Show leaves it where it is.
    sideview::Move(figures, 320, 40);
    ShowBesideMain(figures);
    EXPECT_EQ(sideview::Facts(figures).frame.left, 320);
    EXPECT_EQ(sideview::Facts(figures).frame.top, 40);
}

enum class Side { Right, Left, Over };

struct PlaceCase {
    const char* name;
    int left, top, width, height;  // the main window: frame place, client size
    Side side;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class FiguresPlaceTest : public SideWindowTest, public ::testing::WithParamInterface<PlaceCase> {};

// Each time it comes into view, beside the main window where that has gone.
TEST_P(FiguresPlaceTest, BesideTheMainWindowOnTheScreen) {
    const PlaceCase& c = GetParam();
    FiguresWindow figures;
    figures.SetContent({"run.txt", kSomeFigures, Picture(200, 150)});
    ShowBesideMain(figures);
    figures.Hide();
    const int left = c.left < 0 ? m_area.right + c.left : c.left;
    const CRect main = PlaceMain(left, c.top < 0 ? m_area.bottom + c.top : c.top, c.width, c.height);
    ShowBesideMain(figures);
    const CRect frame = sideview::Facts(figures).frame;
    SCOPED_TRACE(Text(frame) + " for the main window at " + Text(main) + " on " + Text(m_area));
    EXPECT_TRUE(Within(frame, m_area));
    switch (c.side) {
    case Side::Right: EXPECT_EQ(frame.left, main.right); break;
    case Side::Left: EXPECT_EQ(frame.right, main.left); break;
    case Side::Over: EXPECT_EQ(frame.right, m_area.right); break;
    }
    if (c.side != Side::Over) {
        EXPECT_FALSE(Overlap(frame, main));
    }
    EXPECT_EQ(frame.top, std::min(std::max(main.top, m_area.top), m_area.bottom - frame.Height()));
}

// Negative places count from the screen area's right or bottom edge.
const PlaceCase kPlaceCases[] = {
    {"RightOfAMainWindowAtTheLeft", 0, 0, 200, 300, Side::Right},
    {"LeftOfAMainWindowAtTheRight", -260, 50, 250, 300, Side::Left},
    {"OverAMainWindowAsWideAsTheScreen", 0, 0, 780, 300, Side::Over},
    {"UpFromAMainWindowLowOnTheScreen", 0, -120, 200, 100, Side::Right},
};

INSTANTIATE_TEST_SUITE_P(Cases, FiguresPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SideWindowTest, FiguresShowTheirLinesWholeInFixedPitchAndTheChartAtItsSize) {
    FiguresWindow figures;
    const PixelImage chart = Picture(260, 180);
    figures.SetContent({"run.txt: 2 rows, 10 px per metre", kSomeFigures, chart});
    ShowBesideMain(figures);
    EXPECT_EQ(sideview::Heading(figures), "run.txt: 2 rows, 10 px per metre");
    EXPECT_EQ(sideview::Figures(figures), kSomeFigures);
    EXPECT_TRUE(sideview::FiguresInFixedPitch(figures));
    EXPECT_TRUE(sideview::FiguresShownWhole(figures));
    const PixelImage shown = sideview::Chart(figures);
    EXPECT_EQ(shown.width, chart.width);
    EXPECT_EQ(shown.height, chart.height);
    EXPECT_TRUE(shown.pixels == chart.pixels);
    EXPECT_GE(sideview::Facts(figures).client.Width(), chart.width);
    EXPECT_GE(sideview::Facts(figures).client.Height(), chart.height);
    // No picture: no chart.
    figures.SetContent({"run.txt", kSomeFigures, PixelImage{}});
    testinput::ProcessEvents();
    EXPECT_EQ(sideview::Chart(figures).width, 0);
    // A picture whose pixels do not match its size is no chart either.
    figures.SetContent({"run.txt", kSomeFigures, PixelImage{10, 10, std::vector<raster::Pixel>(5)}});
    EXPECT_EQ(sideview::Chart(figures).width, 0);
}

// New content replaces the old where the window is; what needs more room
// grows the window, still on the screen.
TEST_F(SideWindowTest, AnUpdateInViewReplacesTheContentAndGrowsOnTheScreen) {
    PlaceMain(0, 0, 200, 300);
    FiguresWindow figures;
    figures.SetContent({"first", "rows 1\n", Picture(100, 80)});
    ShowBesideMain(figures);
    sideview::Move(figures, 240, 30);
    const std::string longer = kSomeFigures + "pen_p90                    160.000 px        16.000 m\n";
    figures.SetContent({"second", longer, Picture(300, 200)});
    testinput::ProcessEvents();
    sideview::SideFacts facts = sideview::Facts(figures);
    EXPECT_EQ(sideview::Heading(figures), "second");
    EXPECT_EQ(sideview::Figures(figures), longer);
    EXPECT_EQ(sideview::Chart(figures).width, 300);
    EXPECT_TRUE(sideview::FiguresShownWhole(figures));
    EXPECT_EQ(facts.frame.left, 240);
    EXPECT_EQ(facts.frame.top, 30);
    EXPECT_GE(facts.client.Width(), 300);
    // A chart too wide for the room on its right moves it left.
    figures.SetContent({"third", longer, Picture(m_area.Width() - 200, 200)});
    testinput::ProcessEvents();
    facts = sideview::Facts(figures);
    EXPECT_TRUE(Within(facts.frame, m_area)) << Text(facts.frame) << " off " << Text(m_area);
    EXPECT_LT(facts.frame.left, 240);
    EXPECT_EQ(sideview::ActiveTitle(), kMainTitle);
}

// Content that grew while the window was out of view has its room when it
// comes back, on the screen.
TEST_F(SideWindowTest, ContentThatGrewOutOfViewFitsWhenItComesBack) {
    PlaceMain(0, 0, 200, 300);
    FiguresWindow figures;
    figures.SetContent({"small", "rows 1\n", Picture(60, 40)});
    ShowBesideMain(figures);
    figures.Hide();
    figures.SetContent({"large", kSomeFigures, Picture(m_area.Width() - 100, 300)});
    ShowBesideMain(figures);
    const sideview::SideFacts facts = sideview::Facts(figures);
    EXPECT_GE(facts.client.Width(), m_area.Width() - 100);
    EXPECT_GE(facts.client.Height(), 300);
    EXPECT_TRUE(Within(facts.frame, m_area)) << Text(facts.frame) << " off " << Text(m_area);
    EXPECT_EQ(sideview::Heading(figures), "large");
}

TEST_F(SideWindowTest, EscapeTheCloseButtonAndHideTakeTheFiguresAway) {
    FiguresWindow figures;
    figures.SetContent({"run.txt", kSomeFigures, Picture(50, 40)});
    ShowBesideMain(figures);
    sideview::Press(figures, sideview::Key::Escape);
    EXPECT_FALSE(figures.IsVisible());
    ShowBesideMain(figures);
    EXPECT_TRUE(figures.IsVisible());
    sideview::Close(figures);
    EXPECT_FALSE(figures.IsVisible());
    EXPECT_TRUE(testinput::Facts(&m_main).visible);
    ShowBesideMain(figures);
    figures.Hide();
    EXPECT_FALSE(figures.IsVisible());
    EXPECT_EQ(sideview::Figures(figures), kSomeFigures);
    ExpectTheMainWindowTakesInput();
}

// The lines and the chart are in view at once, with no scroll bar, where the
// screen has room for them; where it has not, the window stays on the
// screen and scrolls to every line and the whole chart.
struct RoomCase {
    const char* name;
    int lines;
    int chartWidth, chartHeight;  // negative: the screen area's side and that much more
    bool room;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class FiguresRoomTest : public SideWindowTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(FiguresRoomTest, AllInViewWhereTheScreenHasRoomElseScrolled) {
    const RoomCase& c = GetParam();
    PlaceMain(0, 0, 200, 300);
    std::string lines;
    for (int i = 0; i < c.lines; ++i) lines += "line " + std::to_string(i + 1) + "      " + std::to_string(i * 7) + ".500 px\n";
    const int width = c.chartWidth < 0 ? m_area.Width() - c.chartWidth : c.chartWidth;
    const int height = c.chartHeight < 0 ? m_area.Height() - c.chartHeight : c.chartHeight;
    FiguresWindow figures;
    figures.SetContent({"run.txt", lines, Picture(width, height)});
    ShowBesideMain(figures);
    const sideview::SideFacts facts = sideview::Facts(figures);
    EXPECT_TRUE(Within(facts.frame, m_area)) << Text(facts.frame) << " off " << Text(m_area);
    EXPECT_EQ(sideview::FiguresAllInView(figures), c.room);
    EXPECT_TRUE(sideview::FiguresReachable(figures));
    EXPECT_EQ(sideview::Figures(figures), lines);
}

const RoomCase kRoomCases[] = {
    {"TwentyFourLinesAndAChart", 24, 300, 120, true},
    {"TallerThanTheScreen", 200, 300, 120, false},
    {"AChartWiderThanTheScreen", 4, -100, 100, false},
    {"AChartTallerThanTheScreen", 4, 200, -100, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, FiguresRoomTest, ::testing::ValuesIn(kRoomCases), CaseNamed());

// The function keys pressed in a side window are the main window's, as if
// pressed there; the side window stays as it is.
TEST_F(SideWindowTest, FunctionKeysInTheFiguresGoToTheMainWindow) {
    FiguresWindow figures;
    figures.SetContent({"run.txt", kSomeFigures, Picture(50, 40)});
    ShowBesideMain(figures);
    sideview::Press(figures, sideview::Key::F2);
    sideview::Press(figures, sideview::Key::F6);
    EXPECT_EQ(m_main.keys, (std::vector<UINT>{VK_F2, VK_F6}));
    EXPECT_TRUE(figures.IsVisible());
}

}  // namespace
}  // namespace sidetest
