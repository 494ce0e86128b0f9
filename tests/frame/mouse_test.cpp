// The three mouse actions, each as a message and as real toolkit input:
// right-held left click adds a sample and repaints only its 6x6 square, a
// plain left click tells the coordinates and repaints nothing, a middle click
// asks before taking the last sample back.
#include <algorithm>
#include <string>
#include <tuple>

#include "frame_fixture.h"

namespace frametest {
namespace {

// Runs each mouse action against the window and checks three things afterwards: the sample arrays,
// the dialogs recorded, and which pixels were painted. The tests cover the client area with the
// stale colour just before the click, so a pixel still stale was not repainted and a repainted one
// can be compared with a fresh rendering of the current data. State has to be set up and painted
// before that smear, and a scripted answer queued before the click that asks for it. Parameterised
// suites run every case once per delivery, so both input paths must end in the same result.
const Delivery kBoth[] = {Delivery::Message, Delivery::Toolkit};
std::string DeliveryName(const ::testing::TestParamInfo<Delivery>& info) { return Name(info.param); }

// --- adding ---------------------------------------------------------------

struct AddCase {
    const char* name;
    CPoint at;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

// The corners make the 6x6 square run off the plot, while (3,3) is the nearest point to the top
// left whose square, 0 to 5 each way, still fits whole.
const AddCase kAdds[] = {
    {"Inside", {100, 200}},
    {"TopLeftCorner", {0, 0}},
    {"BottomRightCorner", {kPlotWidth - 1, kPlotHeight - 1}},
    {"ThreeFromTheEdge", {3, 3}},
};

class AddTest : public FrameTest, public ::testing::WithParamInterface<std::tuple<AddCase, Delivery>> {};

TEST_P(AddTest, AppendsTheSampleAndRepaintsOnlyItsSquare) {
    const auto& [add, how] = GetParam();
    FillSomeState();
    // The old count is also the index the new sample must land in: 2 after FillSomeState, so the
    // click fills slot 2.
    const int before = Frame().m_nSamples;
    // Must come after FillSomeState, whose full repaint would wipe out the stale colour.
    Smear();

    LeftClick(how, add.at, true);

    ASSERT_EQ(Frame().m_nSamples, before + 1);
    EXPECT_EQ(Frame().m_nSampleX[before], add.at.x);
    EXPECT_EQ(Frame().m_nSampleY[before], add.at.y);
    EXPECT_TRUE(m_dialogs.Messages().empty());

    // Inside the square (right and bottom exclusive) the new state; outside
    // it the stale pixels, untouched.
    const int left = std::max(add.at.x - 3, 0), top = std::max(add.at.y - 3, 0);
    // Clipped to the plot: a click at (520,695) leaves columns 517 to 520 and rows 692 to 695, a
    // click at (0,0) leaves 0 to 2 each way.
    const int right = std::min(add.at.x + 3, kPlotWidth), bottom = std::min(add.at.y + 3, kPlotHeight);
    const PixelImage shown = Shown();
    // Expected() renders the data as it is after the click, so the new sample is part of the
    // comparison.
    EXPECT_EQ(Differences(shown, Expected(), left, top, right, bottom), "");
    // The square is set to the stale colour in a copy, so one check over the whole plot then tests
    // just the pixels outside it.
    PixelImage outside = shown;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) outside.pixels[std::size_t(y) * std::size_t(outside.width) + std::size_t(x)] = kStalePixel;
    EXPECT_EQ(NotColour(outside, kStalePixel, 0, 0, kPlotWidth, kPlotHeight), "");
    // The new dot itself is in the square: it was repainted, not left stale.
    EXPECT_NE(shown.At(add.at.x, add.at.y), kStalePixel);
}

INSTANTIATE_TEST_SUITE_P(Mouse, AddTest, ::testing::Combine(::testing::ValuesIn(kAdds), ::testing::ValuesIn(kBoth)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "By" +
                                    Name(std::get<1>(p.param));
                         });

class MouseTest : public FrameTest, public ::testing::WithParamInterface<Delivery> {};

TEST_P(MouseTest, A1025thSampleFindsNoRoom) {
    // The remainders keep the points inside the 521 by 696 plot; the assertion also shows that
    // every one of the 1024 slots can be filled.
    for (int i = 0; i < PlotData::kMaxSamples; ++i) ASSERT_TRUE(Frame().AddSample(i % 500, i % 600));
    RepaintNow();
    Smear();

    LeftClick(GetParam(), CPoint(250, 250), true);

    EXPECT_EQ(Frame().m_nSamples, PlotData::kMaxSamples);
    // The last slot still holds x 23 (1023 - 2 * 500), not the clicked 250, so the refused sample
    // did not overwrite it.
    EXPECT_EQ(Frame().m_nSampleX[PlotData::kMaxSamples - 1], 1023 % 500);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0], "Out of room for sample!");
    EXPECT_EQ(m_dialogs.MessageTypes()[0], MB_OK);
    EXPECT_EQ(UntouchedDifferences(), "");
}

TEST_P(MouseTest, APlainLeftClickTellsTheCoordinatesAndRepaintsNothing) {
    FillSomeState();
    struct {
        CPoint at;
        bool shift;
        const char* text;
    } const clicks[] = {{{120, 45}, false, "(120,45)"},
                        {{0, 0}, false, "(0,0)"},
                        {{kPlotWidth - 1, kPlotHeight - 1}, false, "(520,695)"},
                        {{7, 300}, true, "(7,300)"}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.text);
        // Messages pile up from click to click; without this the count of one below would fail on
        // the second round.
        m_dialogs.Clear();
        Smear();
        LeftClick(GetParam(), click.at, false, click.shift);
        ASSERT_EQ(m_dialogs.Messages().size(), 1u);
        EXPECT_EQ(m_dialogs.Messages()[0], click.text);
        EXPECT_EQ(m_dialogs.MessageTypes()[0], MB_OK);
        EXPECT_EQ(Frame().m_nSamples, 2);
        EXPECT_EQ(UntouchedDifferences(), "");
    }
}

// --- undoing --------------------------------------------------------------

struct UndoCase {
    const char* name;
    int samples;   // before the click
    int answer;    // to "Undo last add?"
    int after;
    bool alsoCannot;  // "Cannot undo add!" follows
    bool repaints;
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

// Repainting follows the answer, not the outcome: Yes with no samples still repaints everything,
// although the count stays 0 and a second message appears.
const UndoCase kUndos[] = {
    {"NoKeepsEverything", 2, IDNO, 2, false, false},
    {"YesTakesTheLastBack", 2, IDYES, 1, false, true},
    {"YesWithNoneLeft", 0, IDYES, 0, true, true},
    {"NoWithNoneLeft", 0, IDNO, 0, false, false},
};

class UndoTest : public FrameTest, public ::testing::WithParamInterface<std::tuple<UndoCase, Delivery>> {};

TEST_P(UndoTest, AsksThenTakesTheLastSampleBack) {
    const auto& [undo, how] = GetParam();
    // Two samples land at (30,70) and (70,80), so the x of slot 0 tells which one was taken back.
    for (int i = 0; i < undo.samples; ++i) Frame().AddSample(30 + 40 * i, 70 + 10 * i);
    RepaintNow();
    Smear();
    m_dialogs.AnswerNext(undo.answer);

    MiddleClick(how, CPoint(260, 300));

    const auto& messages = m_dialogs.Messages();
    // Fatal on a mismatch, because the second message is read by index further down.
    ASSERT_EQ(messages.size(), undo.alsoCannot ? 2u : 1u);
    EXPECT_EQ(messages[0], "Undo last add?");
    EXPECT_EQ(m_dialogs.MessageTypes()[0], MB_YESNO);
    if (undo.alsoCannot) {
        EXPECT_EQ(messages[1], "Cannot undo add!");
        EXPECT_EQ(m_dialogs.MessageTypes()[1], MB_OK);
    }
    EXPECT_EQ(Frame().m_nSamples, undo.after);
    if (undo.after > 0) {
        // The first sample survives; 70 here would mean the wrong end was removed.
        EXPECT_EQ(Frame().m_nSampleX[0], 30);
    }
    EXPECT_EQ(undo.repaints ? WholeRepaintDifferences() : UntouchedDifferences(), "");
}

INSTANTIATE_TEST_SUITE_P(Mouse, UndoTest, ::testing::Combine(::testing::ValuesIn(kUndos), ::testing::ValuesIn(kBoth)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "By" +
                                    Name(std::get<1>(p.param));
                         });

// An undo after adds takes them back last first, and a new add reuses the slot.
TEST_P(MouseTest, UndoTakesBackTheLatestAddFirst) {
    // Starts with no samples, so the slots go (10,20), (30,40), then the undo frees slot 1 and
    // (50,60) takes it.
    LeftClick(GetParam(), CPoint(10, 20), true);
    LeftClick(GetParam(), CPoint(30, 40), true);
    m_dialogs.AnswerNext(IDYES);
    MiddleClick(GetParam(), CPoint(0, 0));
    LeftClick(GetParam(), CPoint(50, 60), true);
    ASSERT_EQ(Frame().m_nSamples, 2);
    EXPECT_EQ(Frame().m_nSampleX[0], 10);
    EXPECT_EQ(Frame().m_nSampleY[0], 20);
    EXPECT_EQ(Frame().m_nSampleX[1], 50);
    EXPECT_EQ(Frame().m_nSampleY[1], 60);
}

INSTANTIATE_TEST_SUITE_P(Mouse, MouseTest, ::testing::ValuesIn(kBoth), DeliveryName);

// Real input only: the right button alone, pressed and released, is no
// action at all; the held state ends with its release.
TEST_F(FrameTest, TheRightButtonAloneDoesNothingAndItsReleaseEndsTheHold) {
    using testinput::Button;
    Smear();
    testinput::Click(Window(), Button::Right, CPoint(40, 40));
    testinput::ProcessEvents();
    EXPECT_EQ(Frame().m_nSamples, 0);
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(UntouchedDifferences(), "");

    // Were the right button still counted as held, this click would add a sample instead of
    // telling the coordinates.
    testinput::Click(Window(), Button::Left, CPoint(40, 40));
    testinput::ProcessEvents();
    EXPECT_EQ(Frame().m_nSamples, 0);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0], "(40,40)");
}

}  // namespace
}  // namespace frametest
