// The real dialogs (the toolkit's own message boxes and file dialogs), opened
// by real input and answered as a user would: by pressing their buttons and
// typing a path. A dialog that does not come fails the test after a bounded
// wait; one that was not expected is cancelled and counted.
#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <string>

#include "frame_fixture.h"

namespace frametest {
namespace {

namespace fs = std::filesystem;
using testinput::DialogAnswer;
using testinput::DialogAnswerer;

const char kCaption[] = "QUIVALE Results Viewer";
const char kFolder[] = "Ergebnisse M\xc3\xa4rz \xe2\x80\x93 \xc3\x9c" "bersicht";

class RealDialogsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        AfxSetDialogSeam(nullptr);  // the real dialogs from here on
        // Where the dialogs would keep their history if they kept any.
        m_config = m_dir.File("config");
        fs::create_directories(m_config);
        setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    }
    void TearDown() override {
        // Nothing remembered between runs: no settings written anywhere here.
        for (const auto& entry : fs::recursive_directory_iterator(m_config))
            ADD_FAILURE() << "settings written: " << entry.path();
        unsetenv("XDG_CONFIG_HOME");
        FrameTest::TearDown();
    }
    // Types the keys of the Load and the Save dialog: true when `answerer`
    // has answered every dialog in time (the events after them delivered).
    bool OpenBothFileDialogs(DialogAnswerer& answerer) {
        testinput::TypeText(Window(), "l");
        testinput::TypeText(Window(), "S");
        const bool answered = answerer.WaitDone();
        testinput::ProcessEvents();
        return answered;
    }
    std::string m_config;
};

TEST_F(RealDialogsTest, APlainClickShowsTheCoordinatesInAnOkBox) {
    DialogAnswerer answerer({DialogAnswer::Press("OK")});
    testinput::Click(Window(), testinput::Button::Left, CPoint(120, 45));
    ASSERT_TRUE(answerer.WaitDone());
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const auto& box = answerer.Seen()[0];
    EXPECT_FALSE(box.fileDialog);
    EXPECT_EQ(box.title, kCaption);
    EXPECT_EQ(box.text, "(120,45)");
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(answerer.Unexpected(), 0);
}

TEST_F(RealDialogsTest, TheUndoQuestionHasYesAndNo) {
    Frame().AddSample(5, 6);
    Frame().AddSample(7, 8);
    {
        DialogAnswerer answerer({DialogAnswer::Press("No")});
        testinput::Click(Window(), testinput::Button::Middle, CPoint(10, 10));
        ASSERT_TRUE(answerer.WaitDone());
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].text, "Undo last add?");
        EXPECT_EQ(answerer.Seen()[0].buttons.size(), 2u);
        EXPECT_EQ(Frame().m_nSamples, 2);
        EXPECT_EQ(answerer.Unexpected(), 0);
    }
    {
        DialogAnswerer answerer({DialogAnswer::Press("Yes")});
        testinput::Click(Window(), testinput::Button::Middle, CPoint(10, 10));
        ASSERT_TRUE(answerer.WaitDone());
        EXPECT_EQ(Frame().m_nSamples, 1);
        EXPECT_EQ(answerer.Unexpected(), 0);
    }
}

TEST_F(RealDialogsTest, APathTypedIntoTheOpenDialogLoadsThatFileInItsFolder) {
    const std::string folder = m_dir.File(kFolder);
    fs::create_directories(folder);
    const std::string path = folder + "/Lauf 2 \xc3\xa9t\xc3\xa9.txt";
    WriteFile(path, "100 150 110 160\n200 250 190 240\n");
    DialogAnswerer answerer({DialogAnswer::Type(path), DialogAnswer::Press("OK")});

    testinput::TypeText(Window(), "l");
    ASSERT_TRUE(answerer.WaitDone());
    testinput::ProcessEvents();

    ASSERT_EQ(answerer.Seen().size(), 2u);
    const auto& dialog = answerer.Seen()[0];
    EXPECT_TRUE(dialog.fileDialog);
    EXPECT_TRUE(dialog.open);
    EXPECT_TRUE(dialog.existingOnly);
    EXPECT_TRUE(dialog.toolkitOwn);
    EXPECT_EQ(fs::path(dialog.folder), fs::path(m_home));
    EXPECT_EQ(answerer.Seen()[1].text, "Read in 2 useful lines.");
    EXPECT_EQ(answerer.Unexpected(), 0);
    EXPECT_EQ(Frame().m_nX1[1], 200);
    EXPECT_EQ(Frame().m_nX1[2], PlotData::kEnd);
    EXPECT_EQ(fs::current_path(), fs::path(folder));
    EXPECT_EQ(WholeRepaintDifferences(), "");
}

TEST_F(RealDialogsTest, TheSaveDialogWritesWhereTypedAndAsksBeforeReplacing) {
    const std::string folder = m_dir.File(kFolder);
    fs::create_directories(folder);
    const std::string path = folder + "/meine Punkte \xc3\xa4.samples";
    Frame().AddSample(11, 22);
    {
        DialogAnswerer answerer({DialogAnswer::Type(path)});
        testinput::TypeText(Window(), "S");
        ASSERT_TRUE(answerer.WaitDone());
        testinput::ProcessEvents();
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_FALSE(answerer.Seen()[0].open);
        EXPECT_FALSE(answerer.Seen()[0].existingOnly);
        EXPECT_TRUE(answerer.Seen()[0].confirmOverwrite);
        EXPECT_TRUE(answerer.Seen()[0].toolkitOwn);
        EXPECT_EQ(answerer.Unexpected(), 0);
        EXPECT_EQ(ReadFile(path), "11,22\n");
        EXPECT_EQ(fs::current_path(), fs::path(folder));
    }
    Frame().AddSample(33, 44);
    {
        // Declined: the dialog stays, and is then cancelled.
        DialogAnswerer answerer({DialogAnswer::Type(path), DialogAnswer::Press("No"), DialogAnswer::Dismiss()});
        testinput::TypeText(Window(), "S");
        ASSERT_TRUE(answerer.WaitDone());
        testinput::ProcessEvents();
        ASSERT_EQ(answerer.Seen().size(), 3u);
        EXPECT_NE(answerer.Seen()[1].text.find("already exists"), std::string::npos) << answerer.Seen()[1].text;
        EXPECT_EQ(answerer.Unexpected(), 0);
        EXPECT_EQ(ReadFile(path), "11,22\n");
    }
    {
        DialogAnswerer answerer({DialogAnswer::Type(path), DialogAnswer::Press("Yes")});
        testinput::TypeText(Window(), "S");
        ASSERT_TRUE(answerer.WaitDone());
        testinput::ProcessEvents();
        EXPECT_EQ(answerer.Unexpected(), 0);
        EXPECT_EQ(ReadFile(path), "11,22\n33,44\n");
    }
}

// A path into a folder that is not there: the dialog says so and stays open,
// as for a file that is not there; nothing is written anywhere.
TEST_F(RealDialogsTest, TheDialogsRefuseAPathInAMissingFolder) {
    WriteFile(m_dir.File("keep.samples"), "1,1\n");
    Frame().AddSample(11, 22);
    for (const char* key : {"S", "l"}) {
        DialogAnswerer answerer({DialogAnswer::Type("/no/such/folder/keep.samples"), DialogAnswer::Press("OK"),
                                 DialogAnswer::Dismiss()});
        testinput::TypeText(Window(), key);
        ASSERT_TRUE(answerer.WaitDone());
        testinput::ProcessEvents();
        ASSERT_EQ(answerer.Seen().size(), 3u) << key;
        EXPECT_NE(answerer.Seen()[1].text.find("/no/such/folder does not exist"), std::string::npos)
            << answerer.Seen()[1].text;
        EXPECT_TRUE(answerer.Seen()[2].fileDialog) << "the dialog is still open";
        EXPECT_EQ(answerer.Unexpected(), 0);
    }
    EXPECT_EQ(ReadFile(m_dir.File("keep.samples")), "1,1\n");
    EXPECT_EQ(Frame().m_nSamples, 1);
    EXPECT_EQ(fs::current_path(), fs::path(m_home));
}

// A long load: nothing for half a second, then a progress dialog whose
// Cancel stops the reading.
TEST_F(RealDialogsTest, ALongLoadShowsProgressWithCancel) {
    DialogSeam& dialogs = AfxGetDialogSeam();
    EXPECT_TRUE(dialogs.Progress("Reading big.txt", 10, 100, 100));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing shown before half a second";
    DialogAnswerer answerer({DialogAnswer::Press("Cancel")});
    bool going = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int ms = 500; going && std::chrono::steady_clock::now() < deadline; ms += 50) {
        going = dialogs.Progress("Reading big.txt", ms, 100000, ms);
        testinput::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(going) << "Cancel stops it";
    dialogs.EndProgress();
    testinput::ProcessEvents();
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].title, kCaption);
    EXPECT_EQ(answerer.Seen()[0].text, "Reading big.txt");
    EXPECT_EQ(answerer.Unexpected(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The file dialogs open wide enough for their columns (name, size, type,
// date), each of size, type and date showing its heading and every entry
// whole, and wholly on the screen.
TEST_F(RealDialogsTest, TheFileDialogsShowTheirColumnsWholeOnTheScreen) {
    WriteFile(m_dir.File("walk run.txt"), "10 20 30 40\n");
    WriteFile(m_dir.File("walk.samples"), "1,2\n");
    fs::create_directories(m_dir.File("more results"));
    DialogAnswerer answerer({DialogAnswer::Dismiss(), DialogAnswer::Dismiss()});
    ASSERT_TRUE(OpenBothFileDialogs(answerer));
    ASSERT_EQ(answerer.Seen().size(), 2u);
    for (const auto& seen : answerer.Seen()) {
        EXPECT_TRUE(seen.columnsShownWhole) << seen.title;
        EXPECT_EQ(seen.cutColumns, std::vector<std::string>{}) << seen.title;
        EXPECT_TRUE(seen.onScreen) << seen.title;
    }
}

TEST_F(RealDialogsTest, CancellingTheFileDialogsChangesNothing) {
    Frame().AddSample(1, 1);
    DialogAnswerer answerer({DialogAnswer::Dismiss(), DialogAnswer::Dismiss()});
    ASSERT_TRUE(OpenBothFileDialogs(answerer));
    EXPECT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Unexpected(), 0);
    EXPECT_EQ(Frame().m_nSamples, 1);
    EXPECT_EQ(fs::current_path(), fs::path(m_home));
    EXPECT_EQ(ListFolder(m_dir.Path()), std::vector<std::string>{"config"});
}

}  // namespace
}  // namespace frametest
