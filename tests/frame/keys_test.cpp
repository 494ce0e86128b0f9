// Every key of the viewer: one table of characters, each delivered as a
// message and as real keyboard input. A key flips its one layer (and a
// second press flips it back), opens its one dialog, or does nothing; every
// key repaints the whole client area.
#include <filesystem>
#include <string>
#include <tuple>

#include "data/layers.h"
#include "frame_fixture.h"

namespace frametest {
namespace {

using Layer = bool PlotData::*;

enum class Opens { Nothing, OpenDialog, SaveDialog };

struct KeyCase {
    const char* name;
    UINT nChar;          // the WM_CHAR code
    std::string typed;   // the same character as UTF-8, as the keyboard gives it
    Layer layer;         // the layer it flips, or none
    Opens opens;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }


const KeyCase kKeys[] = {
    {"SaveKey", 'S', "S", nullptr, Opens::SaveDialog},
    {"MarksKey", 'e', "e", &PlotData::m_bShowMarks, Opens::Nothing},
    {"LoadKey", 'l', "l", nullptr, Opens::OpenDialog},
    {"MapKey", 'm', "m", &PlotData::m_bShowMap, Opens::Nothing},
    {"NumbersKey", 'n', "n", &PlotData::m_bShowNumbers, Opens::Nothing},
    {"SecondPathKey", 'p', "p", &PlotData::m_bShowSecondPath, Opens::Nothing},
    {"SamplesKey", 's', "s", &PlotData::m_bShowSamples, Opens::Nothing},
    {"FirstPathKey", 't', "t", &PlotData::m_bShowFirstPath, Opens::Nothing},
    // Case matters: the other case of each does nothing but repaint.
    {"CapitalE", 'E', "E", nullptr, Opens::Nothing},
    {"CapitalL", 'L', "L", nullptr, Opens::Nothing},
    {"CapitalM", 'M', "M", nullptr, Opens::Nothing},
    {"CapitalN", 'N', "N", nullptr, Opens::Nothing},
    {"CapitalP", 'P', "P", nullptr, Opens::Nothing},
    {"CapitalT", 'T', "T", nullptr, Opens::Nothing},
    {"LetterX", 'x', "x", nullptr, Opens::Nothing},
    {"Digit", '1', "1", nullptr, Opens::Nothing},
    {"Space", ' ', " ", nullptr, Opens::Nothing},
    {"Return", '\r', "\r", nullptr, Opens::Nothing},
    {"Tab", '\t', "\t", nullptr, Opens::Nothing},
    {"Escape", 0x1b, "\x1b", nullptr, Opens::Nothing},
    {"EAcute", 0xe9, "\xc3\xa9", nullptr, Opens::Nothing},
};

class KeyTest : public FrameTest, public ::testing::WithParamInterface<std::tuple<KeyCase, Delivery>> {};

TEST_P(KeyTest, FlipsItsLayerOrOpensItsDialogAndRepaintsEverything) {
    const auto& [key, how] = GetParam();
    FillSomeState();
    Frame().m_strText = "before";
    const int samples = Frame().m_nSamples;
    const int firstRowX = Frame().m_nX1[0];

    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        bool before[6];
        for (int i = 0; i < 6; ++i) before[i] = Frame().*kLayerSwitches[std::size_t(i)].member;
        m_dialogs.Clear();
        if (key.opens != Opens::Nothing) m_dialogs.ChooseNext(std::nullopt);  // the user cancels
        Smear();

        Deliver(how, key.nChar, key.typed);

        for (int i = 0; i < 6; ++i) {
            const bool flips = kLayerSwitches[std::size_t(i)].member == key.layer;
            EXPECT_EQ(Frame().*kLayerSwitches[std::size_t(i)].member, flips ? !before[i] : before[i]) << "layer " << i;
        }
        const auto& requests = m_dialogs.FileRequests();
        switch (key.opens) {
            case Opens::Nothing: EXPECT_TRUE(requests.empty()); break;
            case Opens::OpenDialog:
                ASSERT_EQ(requests.size(), 1u);
                EXPECT_TRUE(requests[0].open);
                EXPECT_EQ(requests[0].flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
                break;
            case Opens::SaveDialog:
                ASSERT_EQ(requests.size(), 1u);
                EXPECT_FALSE(requests[0].open);
                EXPECT_EQ(requests[0].flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
                break;
        }
        EXPECT_TRUE(m_dialogs.Messages().empty()) << m_dialogs.Messages().front();
        EXPECT_EQ(WholeRepaintDifferences(), "");
    }
    // Nothing else changed: a cancelled dialog reads and writes nothing.
    EXPECT_EQ(Frame().m_nSamples, samples);
    EXPECT_EQ(Frame().m_nX1[0], firstRowX);
    EXPECT_EQ(Frame().m_strText, "before");
    EXPECT_TRUE(ListFolder(m_dir.Path()).empty());
    EXPECT_EQ(std::filesystem::current_path().string(), m_home);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest,
                         ::testing::Combine(::testing::ValuesIn(kKeys),
                                            ::testing::Values(Delivery::Message, Delivery::Toolkit)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "By" +
                                    Name(std::get<1>(p.param));
                         });

// Alt with a letter is a system key for the window's menu, not a character:
// it neither flips a layer nor repaints.
TEST_F(FrameTest, AltWithALetterIsNoCharacter) {
    FillSomeState();
    Smear();
    testinput::TypeText(Window(), "m", true);
    testinput::ProcessEvents();
    EXPECT_TRUE(Frame().m_bShowMap);
    EXPECT_EQ(UntouchedDifferences(), "");
}

}  // namespace
}  // namespace frametest
