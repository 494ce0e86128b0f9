// Load and save through the keys, with the file dialog scripted: which reader
// a chosen name goes to, the folder it is opened in (names with spaces and
// letters beyond ASCII), the round trip, and cancelled dialogs.
#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/case_name.h"
#include "frame_fixture.h"

namespace frametest {
namespace {

namespace fs = std::filesystem;

// A folder beside the test's own, with spaces and non-ASCII letters.
const char kOtherFolder[] = "Ergebnisse M\xc3\xa4rz 2024 \xe2\x80\x93 Geb\xc3\xa4ude B";

class FilesTest : public FrameTest {
protected:
    // The folder is made inside the test's own one, so it counts as an entry when a test lists
    // m_dir.
    std::string MakeFolder(const std::string& name) {
        const std::string path = m_dir.File(name);
        fs::create_directories(path);
        return path;
    }
    // Sends the letter as the viewer would receive it from the keyboard; case matters, as 'S'
    // saves and 'l' loads.
    void Press(char key) { Deliver(Delivery::Message, UINT(key), std::string(1, key)); }
};

// The line "10,20,30,40" reads as one sample (10,20) or as one results row:
// the answer tells which reader took the file.
struct ReaderCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Empty means the test's own folder.
    const char* folder;
    const char* file;
    bool samples;
};

// Prints the case by its name when it fails, instead of as the bytes of its pointers.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

// The samples reader is chosen by ".samples" anywhere in the bare name, in lower case and with its
// dot: "a.samplesX" qualifies, "walk_samples" does not. The folder does not count, so
// "runs.samples/walk.txt" goes to the results reader.
const ReaderCase kReaders[] = {
    {"SamplesSuffix", "", "walk.samples", true},
    {"SamplesInsideTheName", "", "walk.samples.txt", true},
    {"SamplesFollowedByMore", "", "a.samplesX", true},
    {"UpperCaseIsResults", "", "walk.SAMPLES", false},
    {"NoDotIsResults", "", "walk_samples", false},
    {"PlainNameIsResults", "", "samples", false},
    {"OnlyTheFolderSaysSamples", "runs.samples", "walk.txt", false},
    {"SpacesAndUmlauts", kOtherFolder, "Lauf 1 \xc3\xbc.samples", true},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one FilesTest already has.
class ReaderTest : public FilesTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderTest, TheBareNameChoosesTheReader) {
    const ReaderCase& c = GetParam();
    // Tests the first character, so an empty folder name makes no folder.
    const std::string folder = *c.folder ? MakeFolder(c.folder) : m_dir.Path();
    WriteFile(folder + "/" + c.file, "10,20,30,40\n");
    m_dialogs.ChooseNext(folder + "/" + c.file);
    Press('l');

    // One message exactly: a second reader trying the file after the first would show up here.
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    if (c.samples) {
        EXPECT_EQ(m_dialogs.Messages()[0], "Read 1 samples from file.");
        ASSERT_EQ(Frame().m_nSamples, 1);
        EXPECT_EQ(Frame().m_nSampleX[0], 10);
        EXPECT_EQ(Frame().m_nSampleY[0], 20);
        // An end mark in the very first row means that the samples file left no results rows.
        EXPECT_EQ(Frame().m_nX1[0], PlotData::kEnd);
    } else {
        EXPECT_EQ(m_dialogs.Messages()[0], "Read in 1 useful lines.");
        EXPECT_EQ(Frame().m_nSamples, 0);
        EXPECT_EQ(Frame().m_nX1[0], 10);
        EXPECT_EQ(Frame().m_nY2[0], 40);
        // The row after the last one read carries the end mark; the drawn rows stop there.
        EXPECT_EQ(Frame().m_nX1[1], PlotData::kEnd);
    }
    // Loading also moves the whole process into the chosen file's folder, so relative names used
    // afterwards resolve there.
    EXPECT_EQ(fs::current_path(), fs::path(folder));
    EXPECT_EQ(WholeRepaintDifferences(), "");
}

// Without the name generator the cases would be numbered, and a failure would not say which file
// name was meant.
INSTANTIATE_TEST_SUITE_P(Load, ReaderTest, ::testing::ValuesIn(kReaders),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FilesTest, AResultsFileInAnotherFolderIsOpenedThereAndDrawn) {
    const std::string folder = MakeFolder(kOtherFolder);
    const std::string name = "Lauf 1 \xe2\x80\x93 B\xc3\xbcro (final).txt";
    // Four lines, one per form: blanks, no row at all, commas, and tabs with a word after the
    // fourth number. The second is passed over and the extra word ignored, which leaves three
    // rows.
    WriteFile(folder + "/" + name, "100 150 110 160\nnot a row\n200,250,190,240\n300\t400\t320\t380\textra\n");
    // A file of the same name in the folder the test started in must not be the one read.
    WriteFile(m_dir.File(name), "1 2 3 4\n");
    m_dialogs.ChooseNext(folder + "/" + name);
    Smear();

    Press('l');

    ASSERT_EQ(m_dialogs.FileRequests().size(), 1u);
    EXPECT_TRUE(m_dialogs.FileRequests()[0].open);
    // Opening demands an existing file, while saving asks before overwriting; the flags are
    // compared whole, so an added one fails too.
    EXPECT_EQ(m_dialogs.FileRequests()[0].flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    // The file of the same name in the starting folder has a single row, so the count of 3 also
    // tells which of the two was read.
    EXPECT_EQ(m_dialogs.Messages()[0], "Read in 3 useful lines.");
    EXPECT_EQ(fs::current_path(), fs::path(folder));
    const int expected[3][4] = {{100, 150, 110, 160}, {200, 250, 190, 240}, {300, 400, 320, 380}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Frame().m_nX1[i], expected[i][0]) << i;
        EXPECT_EQ(Frame().m_nY1[i], expected[i][1]) << i;
        EXPECT_EQ(Frame().m_nX2[i], expected[i][2]) << i;
        EXPECT_EQ(Frame().m_nY2[i], expected[i][3]) << i;
    }
    EXPECT_EQ(Frame().m_nX1[3], PlotData::kEnd);
    // Reading to the end leaves no results file open behind it.
    EXPECT_EQ(Frame().m_pFile, nullptr);
    EXPECT_EQ(WholeRepaintDifferences(), "");
}

TEST_F(FilesTest, LoadingClosesTheOpenResultsFileEvenWhenCancelled) {
    WriteFile(m_dir.File("open.txt"), "1 2 3 4\n");
    Frame().m_pFile = std::fopen("open.txt", "r");
    ASSERT_NE(Frame().m_pFile, nullptr);
    // Kept because the FILE pointer cannot be used to ask anything once the file has been closed.
    const int fd = fileno(Frame().m_pFile);
    // An empty choice stands for a cancelled dialog.
    m_dialogs.ChooseNext(std::nullopt);

    Press('l');

    EXPECT_EQ(Frame().m_pFile, nullptr);
    // F_GETFD fails with -1 on a closed descriptor. The null pointer alone would not show that the
    // file was closed rather than just forgotten. The check relies on nothing having taken the
    // same descriptor number since.
    EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "the results file is still open";
    EXPECT_EQ(m_dialogs.FileRequests().size(), 1u);
}

TEST_F(FilesTest, SaveWritesTheSamplesWhereChosenAndLoadReadsThemBack) {
    const std::string folder = MakeFolder(kOtherFolder);
    const std::string name = "Proben f\xc3\xbcr Raum 101.samples";
    // Samples are set as a user does it, by a left press while the right button is held. The
    // points include (0,0), which must survive the round trip as a real sample and not pass for an
    // empty entry.
    for (const CPoint p : {CPoint(10, 20), CPoint(520, 695), CPoint(0, 0), CPoint(263, 77)}) {
        AfxMessage m;
        m.message = WM_LBUTTONDOWN;
        m.nFlags = MK_LBUTTON | MK_RBUTTON;
        m.point = p;
        Frame().SendMessage(m);
    }
    m_dialogs.ChooseNext(folder + "/" + name);

    Press('S');

    ASSERT_EQ(m_dialogs.FileRequests().size(), 1u);
    EXPECT_FALSE(m_dialogs.FileRequests()[0].open);
    EXPECT_EQ(m_dialogs.FileRequests()[0].flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    // A save that succeeds says nothing; only loading reports a count.
    EXPECT_TRUE(m_dialogs.Messages().empty());
    // One "x,y" line per sample, in the order of the clicks.
    EXPECT_EQ(ReadFile(folder + "/" + name), "10,20\n520,695\n0,0\n263,77\n");
    EXPECT_EQ(fs::current_path(), fs::path(folder));
    // A file written by its bare name before the change of folder would appear here as a second
    // entry.
    EXPECT_TRUE(ListFolder(m_dir.Path()).size() == 1u) << "only the other folder";

    // Back in the first folder, with the list emptied, the file comes back.
    fs::current_path(m_dir.Path());
    // The count alone decides how many samples there are, so setting it to 0 empties the list.
    Frame().m_nSamples = 0;
    // Forgets the requests recorded for the save, so that the message count below is that of the
    // load.
    m_dialogs.Clear();
    m_dialogs.ChooseNext(folder + "/" + name);
    Press('l');
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0], "Read 4 samples from file.");
    ASSERT_EQ(Frame().m_nSamples, 4);
    const int xs[] = {10, 520, 0, 263}, ys[] = {20, 695, 0, 77};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Frame().m_nSampleX[i], xs[i]);
        EXPECT_EQ(Frame().m_nSampleY[i], ys[i]);
    }
}

TEST_F(FilesTest, SavingOverAnExistingFileReplacesIt) {
    WriteFile(m_dir.File("old.samples"), "1,1\n2,2\n3,3\n");
    Frame().AddSample(7, 8);
    m_dialogs.ChooseNext(m_dir.File("old.samples"));
    Press('S');
    // The new content is shorter than the old, 4 bytes against 12, so anything left of the old
    // file would show after "7,8".
    EXPECT_EQ(ReadFile(m_dir.File("old.samples")), "7,8\n");
}

TEST_F(FilesTest, CancelledDialogsChangeNothing) {
    // Gives the frame two samples and at least three results rows, the third starting at x = 300;
    // the checks at the end look for these.
    FillSomeState();
    WriteFile(m_dir.File("keep.samples"), "1,1\n");
    const std::string folder = MakeFolder(kOtherFolder);
    // One cancelled answer for each of the two keys below.
    m_dialogs.ChooseNext(std::nullopt);
    m_dialogs.ChooseNext(std::nullopt);

    Press('S');
    Press('l');

    EXPECT_EQ(m_dialogs.FileRequests().size(), 2u);
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(fs::current_path(), fs::path(m_home));
    // The kept file and the other folder, nothing more.
    EXPECT_EQ(ListFolder(m_dir.Path()).size(), 2u);
    EXPECT_TRUE(ListFolder(folder).empty());
    EXPECT_EQ(ReadFile(m_dir.File("keep.samples")), "1,1\n");
    EXPECT_EQ(Frame().m_nSamples, 2);
    EXPECT_EQ(Frame().m_nX1[2], 300);
    EXPECT_TRUE(Frame().m_strText.IsEmpty());
}

// A chosen path whose folder cannot be entered: the bare name must not be
// read or written in the folder we are still in.
struct UnreachableCase {
    const char* name;
    char key;
    // Also the name of a file placed in the current folder, where a bare name would wrongly find
    // it.
    const char* file;
    const char* message;
};

void PrintTo(const UnreachableCase& c, std::ostream* os) { *os << c.name; }

class UnreachableFolderTest : public FilesTest, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableFolderTest, SaysTheFileCannotBeUsedAndTouchesNothing) {
    const UnreachableCase& c = GetParam();
    FillSomeState();
    WriteFile(m_dir.File(c.file), "1,1\n");
    // The folder does not exist, so entering it fails before any file is touched.
    m_dialogs.ChooseNext(std::string("/no/such/folder/") + c.file);
    Press(c.key);
    EXPECT_EQ(m_dialogs.Messages(), std::vector<std::string>{c.message});
    // A save in the wrong folder would have replaced this content with the two samples.
    EXPECT_EQ(ReadFile(m_dir.File(c.file)), "1,1\n");
    EXPECT_EQ(ListFolder(m_dir.Path()).size(), 1u);
    // Reading the local keep.samples by mistake would leave one sample instead of two.
    EXPECT_EQ(Frame().m_nSamples, 2);
    EXPECT_EQ(Frame().m_nX1[2], 300);
}

// Loading picks its reader by the bare name even when the folder is out of reach, hence a
// different message for keep.samples and keep.txt under the same key.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnreachableFolderTest,
    ::testing::Values(UnreachableCase{"Save", 'S', "keep.samples", "Unable to write to file."},
                      UnreachableCase{"LoadSamples", 'l', "keep.samples", "Unable to read from samples file"},
                      UnreachableCase{"LoadResults", 'l', "keep.txt", "Unable to open selected file."}),
    CaseNamed());

// The largest files the viewer takes, loaded through the keys, draw exactly
// what the headless repaint draws of the same state.
TEST_F(FilesTest, TheLargestFilesRepaintLikeTheHeadlessRender) {
    // The points are computed, not random, so the picture is the same in every run. Row i = 1 is
    // "57 73 65 79". First points lie within x 20 to 499 and y 20 to 669, the second at most 9
    // pixels across and 7 down or up from them.
    std::string results, samples;
    for (int i = 0; i < PlotData::kMaxRows; ++i) {
        const int x = 20 + (i * 37) % 480, y = 20 + (i * 53) % 650;
        results += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 9 - i % 19) + " " +
                   std::to_string(y + 7 - i % 15) + "\n";
    }
    // Samples cover x 0 to 520 and y 0 to 695, borders included; the step sizes keep all pairs
    // different.
    for (int i = 0; i < PlotData::kMaxSamples; ++i)
        samples += std::to_string((i * 29) % 521) + "," + std::to_string((i * 31) % 696) + "\n";
    WriteFile(m_dir.File("largest.txt"), results);
    WriteFile(m_dir.File("largest.samples"), samples);
    // Answers are used in the order given: the first 'l' gets the results, the second the samples.
    m_dialogs.ChooseNext(m_dir.File("largest.txt"));
    m_dialogs.ChooseNext(m_dir.File("largest.samples"));
    Press('l');
    Press('l');
    ASSERT_EQ(m_dialogs.Messages().size(), 2u);
    // The limits stand here as plain numbers, so a changed kMaxRows or kMaxSamples is noticed.
    EXPECT_EQ(m_dialogs.Messages()[0], "Read in 1023 useful lines.");
    EXPECT_EQ(m_dialogs.Messages()[1], "Read 1024 samples from file.");
    EXPECT_EQ(WholeRepaintDifferences(), "");
    // The keys add up: each is pressed on the state the ones before it left, and the window must
    // match a full repaint after every step.
    for (const char key : {'m', 't', 'e'}) {
        Press(key);
        EXPECT_EQ(WholeRepaintDifferences(), "") << key;
    }
}

}  // namespace
}  // namespace frametest
