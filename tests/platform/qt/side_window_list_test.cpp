// The row list window on the offscreen platform: it comes into view beside
// the main window (and the figures), takes the keyboard, lists the rows as
// given, and choosing a row calls back with its id.
#include <ostream>
#include <string>
#include <vector>

#include "side_window_fixture.h"

namespace sidetest {
namespace {

// --- the row list -----------------------------------------------------------

const std::vector<ListColumn> kColumns = {{"row", true}, {"error (px)", true}, {"first point", false}};

// 30 rows whose ids are not their places.
std::vector<ListRow> ManyRows() {
    std::vector<ListRow> rows;
    for (int i = 0; i < 30; ++i) rows.push_back({500 - 7 * i, {std::to_string(i + 1), std::to_string(100 - i), "1, 2"}});
    return rows;
}

int IdAt(int position) { return 500 - 7 * position; }

TEST_F(SideWindowTest, TheListComesBesideTheMainWindowWithTheKeyboard) {
    const CRect main = PlaceMain(0, 0, 200, 300);
    ListWindow list;
    list.SetColumns(kColumns);
    list.SetRows(ManyRows());
    ShowBesideMain(list);
    const sideview::SideFacts facts = sideview::Facts(list);
    EXPECT_TRUE(list.IsVisible());
    EXPECT_EQ(facts.title, "QUIVALE Results Viewer \u2013 Worst rows");
    EXPECT_FALSE(facts.modal);
    EXPECT_TRUE(Within(facts.frame, m_area)) << Text(facts.frame) << " off " << Text(m_area);
    EXPECT_EQ(facts.frame.left, main.right) << Text(facts.frame) << " beside " << Text(main);
    EXPECT_TRUE(sideview::ListHasKeyboard(list));
    EXPECT_EQ(sideview::SelectedPosition(list), 0);
    ExpectTheMainWindowTakesInput();
    // Escape hands the keyboard back to the main window.
    sideview::Press(list, sideview::Key::Escape);
    EXPECT_FALSE(list.IsVisible());
    EXPECT_EQ(sideview::ActiveTitle(), kMainTitle);
    ShowBesideMain(list);
    EXPECT_TRUE(list.IsVisible());
    EXPECT_TRUE(sideview::ListHasKeyboard(list));
}

// With the figures beside the main window, the list goes beside both where
// the screen has room; where it has none, it stays on the screen.
TEST_F(SideWindowTest, TheSideWindowsDoNotCoverEachOtherWhereThereIsRoom) {
    const CRect main = PlaceMain(0, 0, 150, 300);
    FiguresWindow figures;
    figures.SetContent({"run.txt", "rows 1\n", Picture(60, 40)});
    figures.Show(&m_main);
    ListWindow list;
    list.SetColumns(kColumns);
    list.SetRows({{0, {"1", "5.000", "1, 2"}}});
    ShowBesideMain(list);
    const CRect beside = sideview::Facts(figures).frame, next = sideview::Facts(list).frame;
    SCOPED_TRACE("main " + Text(main) + ", figures " + Text(beside) + ", list " + Text(next));
    ASSERT_LE(main.Width() + beside.Width() + next.Width(), m_area.Width()) << "no room for the test";
    EXPECT_EQ(beside.left, main.right);
    EXPECT_EQ(next.left, beside.right);
    EXPECT_EQ(next.top, main.top);
    // A main window that leaves no room: the list lies over it, on the screen.
    list.Hide();
    PlaceMain(0, 0, m_area.Width() - beside.Width() - 10, 300);
    figures.Hide();
    figures.Show(&m_main);
    ShowBesideMain(list);
    EXPECT_TRUE(Within(sideview::Facts(list).frame, m_area)) << Text(sideview::Facts(list).frame);
    EXPECT_TRUE(Within(sideview::Facts(figures).frame, m_area)) << Text(sideview::Facts(figures).frame);
}

TEST_F(SideWindowTest, TheListShowsTheRowsInTheirOrderUnderTheHeadings) {
    ListWindow list;
    list.SetColumns(kColumns);
    list.SetRows({{4, {"5", "9.000", "1, 1"}}, {0, {"1", "12.500"}}, {2, {"3", "2.000", "7, 8", "extra"}}});
    ShowBesideMain(list);
    EXPECT_EQ(sideview::Headings(list), (std::vector<std::string>{"row", "error (px)", "first point"}));
    const std::vector<std::vector<std::string>> expected = {
        {"5", "9.000", "1, 1"}, {"1", "12.500", ""}, {"3", "2.000", "7, 8"}};
    EXPECT_EQ(sideview::Cells(list), expected);
    EXPECT_EQ(sideview::RightAligned(list), (std::vector<bool>{true, true, false}));
    // All seven columns of the worst rows fit.
    list.SetColumns({{"row", true}, {"error (px)", true}, {"error (m)", true}, {"true floor", true},
                     {"estimated floor", true}, {"first point", false}, {"second point", false}});
    list.SetRows({{0, {"1023", "12345.678", "617.284", "-12", "103", "12345, 6789", "23456, 7890"}}});
    testinput::ProcessEvents();
    EXPECT_TRUE(sideview::ListShownWhole(list)) << Text(sideview::Facts(list).client);
    EXPECT_TRUE(Within(sideview::Facts(list).frame, m_area));
    // New headings start an empty list.
    list.SetColumns({{"a", false}});
    EXPECT_EQ(sideview::Headings(list), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(sideview::Cells(list).empty());
}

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
    int selected;             // the position selected at the end
};

void PrintTo(const ChooseCase& c, std::ostream* os) { *os << c.name; }

using K = sideview::Key;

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
    ListWindow list;
    list.SetColumns(kColumns);
    list.SetRows(ManyRows());
    std::vector<int> chosen;
    list.OnChoose([&](int id) { chosen.push_back(id); });
    ShowBesideMain(list);
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Press: sideview::Press(list, step.key); break;
        case Step::Click: sideview::ClickRow(list, step.position); break;
        case Step::DoubleClick: sideview::DoubleClickRow(list, step.position); break;
        }
    }
    testinput::ProcessEvents();
    EXPECT_EQ(chosen, c.chosen);
    if (c.selected >= 0) {
        EXPECT_EQ(sideview::SelectedPosition(list), c.selected);
    } else {
        EXPECT_GT(sideview::SelectedPosition(list), 0) << "Page Down went down, Up one back";
    }
    EXPECT_TRUE(list.IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseTest, ::testing::ValuesIn(kChooseCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SideWindowTest, NewRowsKeepTheSelectedRowWhereItIsListedAgain) {
    ListWindow list;
    list.SetColumns(kColumns);
    list.SetRows(ManyRows());
    ShowBesideMain(list);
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
    without.erase(without.begin() + 2);
    list.SetRows(without);
    EXPECT_EQ(sideview::SelectedPosition(list), 0);
    // No rows: nothing selected, and Enter chooses nothing.
    int calls = 0;
    list.OnChoose([&](int) { ++calls; });
    list.SetRows({});
    EXPECT_EQ(sideview::SelectedPosition(list), -1);
    sideview::Press(list, K::Return);
    EXPECT_EQ(calls, 0);
}

// The callback may change the list it was called from (a reload, say), and
// a new callback replaces the old one.
TEST_F(SideWindowTest, ACallbackMayReplaceTheRowsItCameFrom) {
    ListWindow list;
    list.SetColumns(kColumns);
    list.SetRows(ManyRows());
    int oldCalls = 0;
    list.OnChoose([&](int) { ++oldCalls; });
    std::vector<int> chosen;
    list.OnChoose([&](int id) {
        chosen.push_back(id);
        list.SetColumns({{"row", true}});
        list.SetRows({{9, {"10"}}});
    });
    ShowBesideMain(list);
    sideview::DoubleClickRow(list, 6);
    testinput::ProcessEvents();
    EXPECT_EQ(chosen, std::vector<int>{IdAt(6)});
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(sideview::Cells(list), (std::vector<std::vector<std::string>>{{"10"}}));
    sideview::Press(list, K::Return);
    EXPECT_EQ(chosen, (std::vector<int>{IdAt(6), 9}));
}


// Where neither side of the main window and the figures has room, the list
// goes where it covers neither, below the figures.
TEST_F(SideWindowTest, WithoutRoomBesideThemTheListGoesClearOfTheFigures) {
    const CRect main = PlaceMain(0, 0, 300, 500);
    FiguresWindow figures;
    figures.SetContent({"run.txt", "rows 1\n", Picture(m_area.Width() - 300 - 150, 100)});
    figures.Show(&m_main);
    testinput::ProcessEvents();
    ListWindow list;
    list.SetColumns(kColumns);
    list.SetRows(ManyRows());
    ShowBesideMain(list);
    const CRect beside = sideview::Facts(figures).frame, next = sideview::Facts(list).frame;
    SCOPED_TRACE("main " + Text(main) + ", figures " + Text(beside) + ", list " + Text(next) + " on " + Text(m_area));
    ASSERT_EQ(beside.left, main.right);
    ASSERT_GT(next.Width(), m_area.right - beside.right) << "room beside the figures: no case for the test";
    EXPECT_FALSE(Overlap(next, beside));
    EXPECT_FALSE(Overlap(next, main));
    EXPECT_TRUE(Within(next, m_area));
    EXPECT_GE(next.top, beside.bottom);
}

// Every column's text keeps the list's gap of 12 pixels from the text of
// the column before, as drawn, in the headings and the rows: a text after a
// number too, where the one is drawn to the right of its column and the
// other to the left of its own.
TEST_F(SideWindowTest, TextAfterNumbersKeepsTheColumnGap) {
    ListWindow list;
    // Headings narrower than the cells: the cells set the widths.
    list.SetColumns({{"n", true}, {"px", true}, {"f", true}, {"p1", false}, {"p2", false}});
    list.SetRows({{0, {"1", "123.456", "-12", "262, 290", "231, 302"}},
                  {1, {"19", "88.125", "7", "90, 600", "97, 588"}},
                  {2, {"7", "2.236", "2", "150, 372", "151, 370"}}});
    ShowBesideMain(list);
    const std::vector<int> rows = sideview::TextGaps(list, sideview::ListPart::Rows);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t c = 0; c < rows.size(); ++c) EXPECT_GE(rows[c], 12) << "before column " << c + 1;
    const std::vector<int> headings = sideview::TextGaps(list, sideview::ListPart::Headings);
    ASSERT_EQ(headings.size(), 4u);
    EXPECT_GE(headings[2], 12) << "f | p1";
    EXPECT_TRUE(sideview::ListShownWhole(list));
}

// A heading far wider than its column's texts takes two lines, broken at
// a blank, so that the column is no wider than it must be; others, and
// every heading of a list without rows, keep one.
TEST_F(SideWindowTest, AHeadingWiderThanItsTextsTakesTwoLines) {
    using Lines = std::vector<std::vector<std::string>>;
    ListWindow list;
    list.SetColumns({{"estimated floor", true}, {"n", true}, {"first point", false}});
    EXPECT_EQ(sideview::HeadingLines(list), (Lines{{"estimated floor"}, {"n"}, {"first point"}}));
    list.SetRows({{0, {"2", "123456789", "1, 2"}}, {1, {"-1", "7", "3, 4"}}});
    ShowBesideMain(list);
    EXPECT_EQ(sideview::HeadingLines(list), (Lines{{"estimated", "floor"}, {"n"}, {"first", "point"}}));
    EXPECT_EQ(sideview::Headings(list), (std::vector<std::string>{"estimated floor", "n", "first point"}));
    EXPECT_TRUE(sideview::ListShownWhole(list));
    EXPECT_TRUE(sideview::ListCellsWhole(list));
}

// Marked rows stand out in bold under the list's heading, their columns
// still whole.
TEST_F(SideWindowTest, MarkedRowsStandOutUnderTheHeading) {
    ListWindow list;
    list.SetColumns(kColumns);
    list.SetHeading("run.txt: 3 rows, 1 marked");
    std::vector<ListRow> rows = {{0, {"1", "5.000", "1, 2"}},
                                 {1, {"2", "88888888.000", "8888888, 8888888"}, true},
                                 {2, {"3", "1.000", "3, 4"}}};
    list.SetRows(rows);
    ShowBesideMain(list);
    EXPECT_EQ(sideview::Heading(list), "run.txt: 3 rows, 1 marked");
    EXPECT_EQ(sideview::Marked(list), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(sideview::ListCellsWhole(list));
    // Rows listed again without the mark are plain again.
    rows[1].marked = false;
    list.SetRows(rows);
    EXPECT_EQ(sideview::Marked(list), (std::vector<bool>{false, false, false}));
}

TEST_F(SideWindowTest, FunctionKeysInTheListGoToTheMainWindow) {
    ListWindow list;
    list.SetColumns(kColumns);
    list.SetRows(ManyRows());
    ShowBesideMain(list);
    ASSERT_TRUE(sideview::ListHasKeyboard(list));
    sideview::Press(list, sideview::Key::F6);
    sideview::Press(list, sideview::Key::F2);
    EXPECT_EQ(m_main.keys, (std::vector<UINT>{VK_F6, VK_F2}));
    // The list's own keys stay its own.
    sideview::Press(list, sideview::Key::Down);
    EXPECT_EQ(sideview::SelectedPosition(list), 1);
    EXPECT_EQ(m_main.keys.size(), 2u);
}

}  // namespace
}  // namespace sidetest
