// The two side windows on the offscreen platform: they come into view beside
// the main window and on the screen, are not modal, show what they are
// given and follow updates; the figures window leaves the keyboard to the
// main window, the list takes it, and choosing a row calls back with its id.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/figures_window.h"
#include "platform/row_list_window.h"
#include "support/qt/side_windows_view.h"
#include "support/qt/test_input.h"

namespace {

// Drives real side windows against a real main window and reads the outcome back through the
// sideview and testinput helpers. The fixture creates and shows the main window for each test and
// notes the usable screen area, against which the frames are checked. A test typically places the
// main window, fills a side window, shows it, delivers the pending events and only then looks at
// frames, contents and keyboard. The order counts, since a side window takes its place as it comes
// into view. Choices in the list are written as tables of steps and replayed by one parameterised
// test.
const char* const kMainTitle = "QUIVALE Results Viewer v1.2";

// A main window that records the characters typed at it.
class MainWindow : public CFrameWnd {
public:
    // The cast to char is enough for the plain letters the tests type.
    void OnChar(UINT nChar, UINT, UINT) { typed += char(nChar); }
    std::string typed;

    DECLARE_MESSAGE_MAP()
};

// The entry routes WM_CHAR to OnChar; without it typed stays empty and the input check of the
// fixture fails.
BEGIN_MESSAGE_MAP(MainWindow, CFrameWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

PixelImage Picture(int width, int height) {
    // Pixels are added row by row from the top until there are width times height of them, the
    // count a chart needs to be shown. Their values depend on both x and y, so a shifted or scaled
    // chart does not compare equal: x = 3, y = 2 gives 21, 6 and 3 ^ 2 = 1.
    PixelImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(raster::MakePixel(x * 7, y * 3, (x ^ y) & 0xFF));
    return image;
}

std::string Text(const CRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Frames that only touch do not overlap: where one ends at 200 and the other starts at 200, the
// intersection has no width and counts as empty.
bool Overlap(const CRect& a, const CRect& b) { return !IntersectRects(a, b).IsRectEmpty(); }

// Shared edges are allowed, so a frame that ends exactly at the screen's edge is still within it.
bool Within(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class SideWindowTest : public ::testing::Test {
protected:
    // The checks are fatal because the tests need a main window that is shown and active; when one
    // fails here, GoogleTest does not run the test body.
    void SetUp() override {
        ASSERT_TRUE(m_main.Create(nullptr, kMainTitle, 0, CRect(0, 0, 521, 696 + CFrameWnd::kCaptionAllowance)));
        m_main.ShowWindow(SW_SHOWNORMAL);
        ASSERT_TRUE(testinput::WaitShown(&m_main));
        ASSERT_EQ(sideview::ActiveTitle(), kMainTitle);
        // Read once the main window is in view, as the area is asked for through that window.
        m_area = sideview::ScreenArea(&m_main);
        // The tests use fixed places and sizes, such as a left edge of 240 with a chart 300 wide,
        // which need this much room.
        ASSERT_GE(m_area.Width(), 700) << "a screen too small for these tests";
    }

    // The main window's client area `width` x `height`, its frame at
    // `left`, `top`; returns the frame.
    CRect PlaceMain(int left, int top, int width, int height) {
        // The size is set first, then the place, and the frame is read back after both. Tests
        // compare with the frame the platform really gave, borders included, and not with the
        // numbers they asked for.
        testinput::Resize(&m_main, width, height);
        sideview::Move(&m_main, left, top);
        return testinput::Facts(&m_main).frame;
    }

    // Typing at the main window reaches it: nothing modal is in the way.
    void ExpectTheMainWindowTakesInput() {
        // Emptied first, so that letters from an earlier call in the same test cannot satisfy the
        // comparison.
        m_main.typed.clear();
        testinput::TypeText(&m_main, "ab");
        testinput::ProcessEvents();
        EXPECT_EQ(m_main.typed, "ab");
        EXPECT_EQ(testinput::Facts(&m_main).title, kMainTitle);
    }

    // GoogleTest builds a new fixture object for each test, so the window, its recorded text and
    // the area do not carry over.
    MainWindow m_main;
    CRect m_area;
};

// --- the figures window -----------------------------------------------------

const std::string kSomeFigures =
    "rows                2\n"
    "mean            7.500 px         0.750 m\n"
    "score_mean_penalised        82.500 px         8.250 m\n";

TEST_F(SideWindowTest, FiguresComeBesideTheMainWindowAndLeaveItTheKeyboard) {
    const CRect main = PlaceMain(0, 0, 200, 300);
    CFiguresWindow figures;
    // The content is given before the first Show; Update alone must not bring the window into
    // view.
    figures.Update("run.txt: 2 rows", kSomeFigures, Picture(240, 160));
    EXPECT_FALSE(figures.IsVisible());
    figures.Show(&m_main);
    // Delivers the pending window events, so that showing and any change of the active window have
    // taken effect before they are read.
    testinput::ProcessEvents();
    EXPECT_TRUE(figures.IsVisible());
    const sideview::SideFacts facts = sideview::Facts(figures);
    EXPECT_EQ(facts.title, "QUIVALE Results Viewer \u2013 Figures");
    EXPECT_FALSE(facts.modal);
    EXPECT_TRUE(Within(facts.frame, m_area)) << Text(facts.frame) << " off " << Text(m_area);
    // The frames meet exactly, with neither a gap nor an overlap.
    EXPECT_EQ(facts.frame.left, main.right) << Text(facts.frame) << " beside " << Text(main);
    EXPECT_EQ(facts.frame.top, main.top);
    EXPECT_EQ(sideview::ActiveTitle(), kMainTitle);
    ExpectTheMainWindowTakesInput();
    // In view already, Show leaves it where it is.
    sideview::Move(figures, 320, 40);
    // The place 320, 40 is not the one beside the main window, so a Show that placed the window
    // again would be noticed.
    figures.Show(&m_main);
    testinput::ProcessEvents();
    EXPECT_EQ(sideview::Facts(figures).frame.left, 320);
    EXPECT_EQ(sideview::Facts(figures).frame.top, 40);
}

// Where the figures must stand: against the main window's right edge, against its left edge, or,
// with no room on either side, over it at the screen's right edge.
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
    CFiguresWindow figures;
    figures.Update("run.txt", kSomeFigures, Picture(200, 150));
    figures.Show(&m_main);
    testinput::ProcessEvents();
    // Taken out of view so that the next Show has to choose a place again, for the main window's
    // new position and not the old one.
    figures.Hide();
    // A left of -260 becomes the screen area's right edge less 260; zero and above are used as
    // they stand.
    const int left = c.left < 0 ? m_area.right + c.left : c.left;
    const CRect main = PlaceMain(left, c.top < 0 ? m_area.bottom + c.top : c.top, c.width, c.height);
    figures.Show(&m_main);
    testinput::ProcessEvents();
    const CRect frame = sideview::Facts(figures).frame;
    SCOPED_TRACE(Text(frame) + " for the main window at " + Text(main) + " on " + Text(m_area));
    EXPECT_TRUE(Within(frame, m_area));
    switch (c.side) {
    case Side::Right: EXPECT_EQ(frame.left, main.right); break;
    case Side::Left: EXPECT_EQ(frame.right, main.left); break;
    case Side::Over: EXPECT_EQ(frame.right, m_area.right); break;
    }
    // In the Over case the frames are bound to cover each other, so only the other two rule it
    // out.
    if (c.side != Side::Over) {
        EXPECT_FALSE(Overlap(frame, main));
    }
    // The top follows the main window's but is held on the screen. With a screen bottom of 600 and
    // a frame 250 high, for example, a main window at 480 gives min(480, 350) = 350, so the
    // figures move up just enough to end at the bottom edge.
    EXPECT_EQ(frame.top, std::min(std::max(main.top, m_area.top), m_area.bottom - frame.Height()));
}

// Negative places count from the screen area's right or bottom edge.
const PlaceCase kPlaceCases[] = {
    {"RightOfAMainWindowAtTheLeft", 0, 0, 200, 300, Side::Right},
    {"LeftOfAMainWindowAtTheRight", -260, 50, 250, 300, Side::Left},
    {"OverAMainWindowAsWideAsTheScreen", 0, 0, 780, 300, Side::Over},
    {"UpFromAMainWindowLowOnTheScreen", 0, -120, 200, 100, Side::Right},
};

// The cases follow from the room left over. A main window 250 wide placed 260 from the right edge
// leaves at most 10 pixels there, so the figures go to its left. One placed 120 above the bottom
// leaves less height than the chart's 150, so they move up. The case names become test names and
// must be unique, with only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FiguresPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SideWindowTest, FiguresShowTheirLinesWholeInFixedPitchAndTheChartAtItsSize) {
    CFiguresWindow figures;
    const PixelImage chart = Picture(260, 180);
    figures.Update("run.txt: 2 rows, 10 px per metre", kSomeFigures, chart);
    figures.Show(&m_main);
    testinput::ProcessEvents();
    EXPECT_EQ(sideview::Heading(figures), "run.txt: 2 rows, 10 px per metre");
    EXPECT_EQ(sideview::Figures(figures), kSomeFigures);
    EXPECT_TRUE(sideview::FiguresInFixedPitch(figures));
    EXPECT_TRUE(sideview::FiguresShownWhole(figures));
    const PixelImage shown = sideview::Chart(figures);
    EXPECT_EQ(shown.width, chart.width);
    EXPECT_EQ(shown.height, chart.height);
    EXPECT_TRUE(shown.pixels == chart.pixels);
    // At least and not exactly the chart's size, since the heading and the lines of figures need
    // room too.
    EXPECT_GE(sideview::Facts(figures).client.Width(), chart.width);
    EXPECT_GE(sideview::Facts(figures).client.Height(), chart.height);
    // No picture: no chart.
    figures.Update("run.txt", kSomeFigures, PixelImage{});
    testinput::ProcessEvents();
    EXPECT_EQ(sideview::Chart(figures).width, 0);
    // A picture whose pixels do not match its size is no chart either.
    figures.Update("run.txt", kSomeFigures, PixelImage{10, 10, std::vector<raster::Pixel>(5)});
    // A size of 10 by 10 asks for 100 pixels and only 5 are given; the chart then reads as width
    // 0, just as with no picture.
    EXPECT_EQ(sideview::Chart(figures).width, 0);
}

// New content replaces the old where the window is; what needs more room
// grows the window, still on the screen.
TEST_F(SideWindowTest, AnUpdateInViewReplacesTheContentAndGrowsOnTheScreen) {
    PlaceMain(0, 0, 200, 300);
    CFiguresWindow figures;
    figures.Update("first", "rows 1\n", Picture(100, 80));
    figures.Show(&m_main);
    testinput::ProcessEvents();
    // Moved away from the place Show chose, so that an update which placed the window again would
    // be seen.
    sideview::Move(figures, 240, 30);
    const std::string longer = kSomeFigures + "pen_p90                    160.000 px        16.000 m\n";
    figures.Update("second", longer, Picture(300, 200));
    testinput::ProcessEvents();
    sideview::SideFacts facts = sideview::Facts(figures);
    EXPECT_EQ(sideview::Heading(figures), "second");
    EXPECT_EQ(sideview::Figures(figures), longer);
    EXPECT_EQ(sideview::Chart(figures).width, 300);
    EXPECT_TRUE(sideview::FiguresShownWhole(figures));
    // From 240 a chart 300 wide reaches 540, well inside an area of at least 700, so growing gives
    // no reason to move.
    EXPECT_EQ(facts.frame.left, 240);
    EXPECT_EQ(facts.frame.top, 30);
    EXPECT_GE(facts.client.Width(), 300);
    // A chart too wide for the room on its right moves it left.
    figures.Update("third", longer, Picture(m_area.Width() - 200, 200));
    testinput::ProcessEvents();
    facts = sideview::Facts(figures);
    EXPECT_TRUE(Within(facts.frame, m_area)) << Text(facts.frame) << " off " << Text(m_area);
    // From a left edge of 240, a chart 200 narrower than the area would end 40 pixels beyond the
    // area's width, so the window has to give up its place to stay whole.
    EXPECT_LT(facts.frame.left, 240);
    EXPECT_EQ(sideview::ActiveTitle(), kMainTitle);
}

// Content that grew while the window was out of view has its room when it
// comes back, on the screen.
TEST_F(SideWindowTest, ContentThatGrewOutOfViewFitsWhenItComesBack) {
    PlaceMain(0, 0, 200, 300);
    CFiguresWindow figures;
    figures.Update("small", "rows 1\n", Picture(60, 40));
    figures.Show(&m_main);
    testinput::ProcessEvents();
    figures.Hide();
    // Far larger than the 60 by 40 chart the window was last shown with, so a size kept from that
    // showing would be too small.
    figures.Update("large", kSomeFigures, Picture(m_area.Width() - 100, 300));
    figures.Show(&m_main);
    testinput::ProcessEvents();
    const sideview::SideFacts facts = sideview::Facts(figures);
    EXPECT_GE(facts.client.Width(), m_area.Width() - 100);
    EXPECT_GE(facts.client.Height(), 300);
    EXPECT_TRUE(Within(facts.frame, m_area)) << Text(facts.frame) << " off " << Text(m_area);
    EXPECT_EQ(sideview::Heading(figures), "large");
}

TEST_F(SideWindowTest, EscapeTheCloseButtonAndHideTakeTheFiguresAway) {
    CFiguresWindow figures;
    figures.Update("run.txt", kSomeFigures, Picture(50, 40));
    figures.Show(&m_main);
    testinput::ProcessEvents();
    sideview::Press(figures, sideview::Key::Escape);
    EXPECT_FALSE(figures.IsVisible());
    figures.Show(&m_main);
    testinput::ProcessEvents();
    EXPECT_TRUE(figures.IsVisible());
    sideview::Close(figures);
    EXPECT_FALSE(figures.IsVisible());
    // Closing a side window must not take the main window with it.
    EXPECT_TRUE(testinput::Facts(&m_main).visible);
    figures.Show(&m_main);
    testinput::ProcessEvents();
    figures.Hide();
    EXPECT_FALSE(figures.IsVisible());
    // Hiding changes only whether the window is seen; its content is kept.
    EXPECT_EQ(sideview::Figures(figures), kSomeFigures);
    ExpectTheMainWindowTakesInput();
}

// --- the row list -----------------------------------------------------------

const std::vector<ListColumn> kColumns = {{"row", true}, {"error (px)", true}, {"first point", false}};

// 30 rows whose ids are not their places.
std::vector<ListRow> ManyRows() {
    std::vector<ListRow> rows;
    // The ids fall by 7 from 500 to 297 while the first cells count 1 to 30 and the second 100 to
    // 71. No id equals a position or a number shown, so a mix-up between them makes a test fail.
    for (int i = 0; i < 30; ++i) rows.push_back({500 - 7 * i, {std::to_string(i + 1), std::to_string(100 - i), "1, 2"}});
    return rows;
}

// Has to match the ids given in ManyRows: position 29, the last, gives 500 - 203 = 297.
int IdAt(int position) { return 500 - 7 * position; }

TEST_F(SideWindowTest, TheListComesBesideTheMainWindowWithTheKeyboard) {
    const CRect main = PlaceMain(0, 0, 200, 300);
    CRowListWindow list;
    list.SetColumns(kColumns);
    list.SetRows(ManyRows());
    list.Show(&m_main);
    testinput::ProcessEvents();
    const sideview::SideFacts facts = sideview::Facts(list);
    EXPECT_TRUE(list.IsVisible());
    EXPECT_EQ(facts.title, "QUIVALE Results Viewer \u2013 Worst rows");
    EXPECT_FALSE(facts.modal);
    EXPECT_TRUE(Within(facts.frame, m_area)) << Text(facts.frame) << " off " << Text(m_area);
    EXPECT_EQ(facts.frame.left, main.right) << Text(facts.frame) << " beside " << Text(main);
    EXPECT_TRUE(sideview::ListHasKeyboard(list));
    // The first row is selected without a click or key, which lets Enter work at once.
    EXPECT_EQ(sideview::SelectedPosition(list), 0);
    ExpectTheMainWindowTakesInput();
    // Escape hands the keyboard back to the main window.
    sideview::Press(list, sideview::Key::Escape);
    EXPECT_FALSE(list.IsVisible());
    EXPECT_EQ(sideview::ActiveTitle(), kMainTitle);
    list.Show(&m_main);
    testinput::ProcessEvents();
    EXPECT_TRUE(list.IsVisible());
    EXPECT_TRUE(sideview::ListHasKeyboard(list));
}

// With the figures beside the main window, the list goes beside both where
// the screen has room; where it has none, it stays on the screen.
TEST_F(SideWindowTest, TheSideWindowsDoNotCoverEachOtherWhereThereIsRoom) {
    const CRect main = PlaceMain(0, 0, 150, 300);
    CFiguresWindow figures;
    figures.Update("run.txt", "rows 1\n", Picture(60, 40));
    // The figures come first, so that the list can find their place taken and go to their right.
    figures.Show(&m_main);
    CRowListWindow list;
    list.SetColumns(kColumns);
    list.SetRows({{0, {"1", "5.000", "1, 2"}}});
    list.Show(&m_main);
    testinput::ProcessEvents();
    const CRect beside = sideview::Facts(figures).frame, next = sideview::Facts(list).frame;
    SCOPED_TRACE("main " + Text(main) + ", figures " + Text(beside) + ", list " + Text(next));
    // Stops the test if the three frames together are wider than the screen, as the places
    // expected below would then be impossible.
    ASSERT_LE(main.Width() + beside.Width() + next.Width(), m_area.Width()) << "no room for the test";
    EXPECT_EQ(beside.left, main.right);
    EXPECT_EQ(next.left, beside.right);
    EXPECT_EQ(next.top, main.top);
    // A main window that leaves no room: the list lies over it, on the screen.
    list.Hide();
    // Beside this main window the figures have about 10 pixels to spare, which is no room for the
    // list as well.
    PlaceMain(0, 0, m_area.Width() - beside.Width() - 10, 300);
    // Show does not move a window already in view, so the figures are hidden first to be placed
    // against the wider main window.
    figures.Hide();
    figures.Show(&m_main);
    list.Show(&m_main);
    testinput::ProcessEvents();
    EXPECT_TRUE(Within(sideview::Facts(list).frame, m_area)) << Text(sideview::Facts(list).frame);
    EXPECT_TRUE(Within(sideview::Facts(figures).frame, m_area)) << Text(sideview::Facts(figures).frame);
}

TEST_F(SideWindowTest, TheListShowsTheRowsInTheirOrderUnderTheHeadings) {
    CRowListWindow list;
    list.SetColumns(kColumns);
    // Ids 4, 0, 2 check that rows stay in the order given. The short second row is filled up with
    // an empty cell, and the fourth cell of the last row, which has no column, is left out.
    list.SetRows({{4, {"5", "9.000", "1, 1"}}, {0, {"1", "12.500"}}, {2, {"3", "2.000", "7, 8", "extra"}}});
    list.Show(&m_main);
    testinput::ProcessEvents();
    EXPECT_EQ(sideview::Headings(list), (std::vector<std::string>{"row", "error (px)", "first point"}));
    const std::vector<std::vector<std::string>> expected = {
        {"5", "9.000", "1, 1"}, {"1", "12.500", ""}, {"3", "2.000", "7, 8"}};
    EXPECT_EQ(sideview::Cells(list), expected);
    EXPECT_EQ(sideview::RightAligned(list), (std::vector<bool>{true, true, false}));
    // All seven columns of the worst rows fit.
    list.SetColumns({{"row", true}, {"error (px)", true}, {"error (m)", true}, {"true floor", true},
                     {"estimated floor", true}, {"first point", false}, {"second point", false}});
    // The list is in view while the wider content arrives, so it has to make room without another
    // Show.
    list.SetRows({{0, {"1023", "12345.678", "617.284", "-12", "103", "12345, 6789", "23456, 7890"}}});
    testinput::ProcessEvents();
    EXPECT_TRUE(sideview::ListShownWhole(list)) << Text(sideview::Facts(list).client);
    EXPECT_TRUE(Within(sideview::Facts(list).frame, m_area));
    // New headings start an empty list.
    list.SetColumns({{"a", false}});
    EXPECT_EQ(sideview::Headings(list), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(sideview::Cells(list).empty());
}

// A user action held as data, to be replayed by the parameterised test. Press uses the key and the
// clicks use the position; the field that does not apply is ignored.
struct Step {
    enum Kind { Press, Click, DoubleClick } kind;
    sideview::Key key = sideview::Key::Return;
    int position = 0;
};

Step Press(sideview::Key key) { return {Step::Press, key, 0}; }
Step Click(int position) { return {Step::Click, sideview::Key::Return, position}; }
Step DoubleClick(int position) { return {Step::DoubleClick, sideview::Key::Return, position}; }

struct ChooseCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> chosen;  // ids, in order
    // Below zero, the exact position is not fixed and the test asks only for one after the first
    // row.
    int selected;             // the position selected at the end
};

void PrintTo(const ChooseCase& c, std::ostream* os) { *os << c.name; }

using K = sideview::Key;

// Each case starts with position 0 selected. EndAndHome chooses position 29, id 297, then position
// 0, id 500, and so ends with 0 selected. DoubleClickChoosesThatRow expects 500 - 21 = 479 for
// position 3.
const ChooseCase kChooseCases[] = {
    {"DoubleClickChoosesThatRow", {DoubleClick(3)}, {IdAt(3)}, 3},
    {"EnterChoosesTheFirstRowAtFirst", {Press(K::Return)}, {IdAt(0)}, 0},
    {"DownMovesTheSelection", {Press(K::Down), Press(K::Down), Press(K::Return)}, {IdAt(2)}, 2},
    {"UpStopsAtTheTop", {Press(K::Up), Press(K::Return)}, {IdAt(0)}, 0},
    {"EndAndHome", {Press(K::End), Press(K::Return), Press(K::Home), Press(K::Return)}, {IdAt(29), IdAt(0)}, 0},
    {"MovingAloneChoosesNothing", {Press(K::Down), Press(K::PageDown), Press(K::Up)}, {}, -2},
    {"AClickOnlySelects", {Click(4)}, {}, 4},
    {"AClickThenEnter", {Click(4), Press(K::Return)}, {IdAt(4)}, 4},
    {"EachChoiceCallsBack", {DoubleClick(1), DoubleClick(5), Press(K::Return)}, {IdAt(1), IdAt(5), IdAt(5)}, 5},
};

class ChooseTest : public SideWindowTest, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(ChooseTest, CallsBackWithTheChosenRowsId) {
    const ChooseCase& c = GetParam();
    CRowListWindow list;
    list.SetColumns(kColumns);
    list.SetRows(ManyRows());
    std::vector<int> chosen;
    // Keeps the ids in the order of the calls, so the comparison covers the number of calls as
    // well as their values.
    list.OnChoose([&](int id) { chosen.push_back(id); });
    list.Show(&m_main);
    testinput::ProcessEvents();
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Press: sideview::Press(list, step.key); break;
        case Step::Click: sideview::ClickRow(list, step.position); break;
        case Step::DoubleClick: sideview::DoubleClickRow(list, step.position); break;
        }
    }
    // Events still pending are delivered before the comparison, so a choice reported late is
    // counted too.
    testinput::ProcessEvents();
    EXPECT_EQ(chosen, c.chosen);
    if (c.selected >= 0) {
        EXPECT_EQ(sideview::SelectedPosition(list), c.selected);
    } else {
        // Down goes from 0 to 1, Page Down on by an amount that depends on the rows in view, and
        // Up back by one, so only a lower limit is checked.
        EXPECT_GT(sideview::SelectedPosition(list), 0) << "Page Down went down, Up one back";
    }
    // The list stays open after a choice, ready for the next one.
    EXPECT_TRUE(list.IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseTest, ::testing::ValuesIn(kChooseCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Selection is kept by id. Id 486 is clicked at position 2 and moves to 7 with the swap, and the
// selection goes with it.
TEST_F(SideWindowTest, NewRowsKeepTheSelectedRowWhereItIsListedAgain) {
    CRowListWindow list;
    list.SetColumns(kColumns);
    list.SetRows(ManyRows());
    list.Show(&m_main);
    testinput::ProcessEvents();
    sideview::ClickRow(list, 2);
    std::vector<ListRow> moved = ManyRows();
    std::swap(moved[2], moved[7]);
    list.SetRows(moved);
    EXPECT_EQ(sideview::SelectedPosition(list), 7);
    // The same headings again keep the rows and the selection.
    list.SetColumns(kColumns);
    EXPECT_EQ(sideview::Cells(list).size(), moved.size());
    EXPECT_EQ(sideview::SelectedPosition(list), 7);
    std::vector<ListRow> without = ManyRows();
    // Removes the selected id 486. With nothing left to follow, the selection returns to the first
    // row.
    without.erase(without.begin() + 2);
    list.SetRows(without);
    EXPECT_EQ(sideview::SelectedPosition(list), 0);
    // No rows: nothing selected, and Enter chooses nothing.
    int calls = 0;
    list.OnChoose([&](int) { ++calls; });
    list.SetRows({});
    // The value -1 stands for no selection, as distinct from position 0.
    EXPECT_EQ(sideview::SelectedPosition(list), -1);
    sideview::Press(list, K::Return);
    EXPECT_EQ(calls, 0);
}

// The callback may change the list it was called from (a reload, say), and
// a new callback replaces the old one.
TEST_F(SideWindowTest, ACallbackMayReplaceTheRowsItCameFrom) {
    CRowListWindow list;
    list.SetColumns(kColumns);
    list.SetRows(ManyRows());
    int oldCalls = 0;
    list.OnChoose([&](int) { ++oldCalls; });
    std::vector<int> chosen;
    // Changes the columns and rows from inside the callback that reports a choice, so the list
    // must not rely on its old rows once the callback returns.
    list.OnChoose([&](int id) {
        chosen.push_back(id);
        list.SetColumns({{"row", true}});
        list.SetRows({{9, {"10"}}});
    });
    list.Show(&m_main);
    testinput::ProcessEvents();
    sideview::DoubleClickRow(list, 6);
    testinput::ProcessEvents();
    EXPECT_EQ(chosen, std::vector<int>{IdAt(6)});
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(sideview::Cells(list), (std::vector<std::vector<std::string>>{{"10"}}));
    // The one new row, id 9, has to be selected already for Enter to report it after 458, the id
    // of position 6.
    sideview::Press(list, K::Return);
    EXPECT_EQ(chosen, (std::vector<int>{IdAt(6), 9}));
}

}  // namespace
