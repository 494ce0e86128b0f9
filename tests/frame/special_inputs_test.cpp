// Loads of what is not an ordinary text file: pipes, devices, folders,
// files with byte-order marks, and loads the user cancels.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "frame/viewer_files.h"
#include "support/scripted_dialogs.h"
#include "support/state_in_folder.h"
#include "support/temp_dir.h"

namespace {

// Says which of the two loaders a test drives, so that one test body can serve both.
enum class Reader { Results, Samples };

// The results reader is given the path through the state's own `m_strText`, so that has to be set
// first. The samples reader takes the name directly, twice.
void Load(ViewerFiles& state, Reader reader, const char* name) {
    state.m_strText = name;
    if (reader == Reader::Results)
        state.ReadResultsFile(state.m_strText.Str());
    else
        state.ReadSamplesFile(name, name);
}

// The two readers word their failure differently, and the test compares the text exactly.
const char* FailureText(Reader reader) {
    return reader == Reader::Results ? "Unable to open selected file." : "Unable to read from samples file";
}

// `make` puts the special thing at the given path just before the load, so each test has its own.
struct SpecialCase {
    const char* name;
    Reader reader;
    std::function<void(const char* path)> make;
};

void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

class NotARegularFileTest : public StateInFolder<ViewerFiles, ::testing::TestWithParam<SpecialCase>> {};

// Each is refused at once with the reader's own text (a pipe without a
// writer would wait in open for ever, /dev/zero never ends), and the table
// and list keep what they held.
TEST_P(NotARegularFileTest, GetsTheReadersFailureTextAndChangesNothing) {
    // A table of one row, with -1 in the next x as its end, and a list of one sample: something a
    // refused load could spoil.
    state.m_nX1[0] = 5;
    state.m_nX1[1] = -1;
    state.AddSample(7, 8);
    GetParam().make("special");
    Load(state, GetParam().reader, "special");
    // The whole list of messages is compared, so a second one, such as a count of lines read,
    // would fail as well.
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{FailureText(GetParam().reader)});
    EXPECT_EQ(state.m_nX1[0], 5);
    EXPECT_EQ(state.m_nSamples, 1);
    EXPECT_EQ(state.m_pFile, nullptr);
}

// These return void because ASSERT_EQ leaves its function with a plain return. The modes give the
// owner full access, so a refusal comes from the kind of file and not from its permissions.
void Fifo(const char* path) { ASSERT_EQ(mkfifo(path, 0600), 0); }
void Zero(const char* path) { ASSERT_EQ(symlink("/dev/zero", path), 0); }
void Folder(const char* path) { ASSERT_EQ(mkdir(path, 0700), 0); }

INSTANTIATE_TEST_SUITE_P(Files, NotARegularFileTest,
                         ::testing::Values(SpecialCase{"ResultsFromAPipe", Reader::Results, Fifo},
                                           SpecialCase{"SamplesFromAPipe", Reader::Samples, Fifo},
                                           SpecialCase{"ResultsFromDevZero", Reader::Results, Zero},
                                           SpecialCase{"SamplesFromDevZero", Reader::Samples, Zero},
                                           SpecialCase{"ResultsFromAFolder", Reader::Results, Folder},
                                           SpecialCase{"SamplesFromAFolder", Reader::Samples, Folder}),
                         CaseNamed());

class MarkedFileTest : public StateInFolder<ViewerFiles, ::testing::Test> {};

TEST_F(MarkedFileTest, AUtf8MarkIsNotPartOfTheFirstField) {
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // "\xBF120" would be read as one escape.
    WriteFile("run.txt", "\xEF\xBB\xBF" "120 45 133 60\r\n");
    Load(state, Reader::Results, "run.txt");
    EXPECT_EQ(state.m_nX1[0], 120);
    WriteFile("run.samples", "\xEF\xBB\xBF" "-3,17\n");
    Load(state, Reader::Samples, "run.samples");
    EXPECT_EQ(state.m_nSampleX[0], -3);
}

TEST_F(MarkedFileTest, AUtf16FileGivesNothing) {
    // The text holds zero bytes, so its length, 2 for the mark and 16 for eight characters, is
    // given; otherwise the string would end at the first zero. The file opens normally and reports
    // 0 lines, not a failure to open.
    WriteFile("run.txt", std::string("\xFF\xFE" "1\0 \0" "2\0 \0" "3\0 \0" "4\0\n\0", 18));
    Load(state, Reader::Results, "run.txt");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Read in 0 useful lines."});
}

// Enough blank lines for several progress reports before the rows.
std::string LongFileWithRows(const std::string& rows) { return std::string(3 << 20, '\n') + rows; }

class CancelledLoadTest : public StateInFolder<ViewerFiles, ::testing::Test> {
protected:
    // Leaves two rows, ended at index 2, and one sample. The load itself shows a message, which is
    // cleared so that the tests see their own alone.
    void SetUp() override {
        WriteFile("old.txt", "1 2 3 4\n5 6 7 8\n");
        Load(state, Reader::Results, "old.txt");
        state.AddSample(9, 9);
        dialogs.Clear();
    }
};

TEST_F(CancelledLoadTest, CancelKeepsTheTableAndShowsNoCount) {
    WriteFile("big.txt", LongFileWithRows("10 20 30 40\n"));
    dialogs.CancelAtProgressStep(2);
    Load(state, Reader::Results, "big.txt");
    EXPECT_TRUE(dialogs.Messages().empty());
    // No step is reported after the one that cancels, and the progress is ended exactly once, as
    // in a load that runs to its end.
    EXPECT_EQ(dialogs.ProgressSteps(), 2);
    EXPECT_EQ(dialogs.ProgressEnds(), 1);
    EXPECT_EQ(state.m_nX1[0], 1);
    // The end value still at index 2 shows that both old rows are there.
    EXPECT_EQ(state.m_nX1[2], -1);
    EXPECT_EQ(state.m_pFile, nullptr);
}

TEST_F(CancelledLoadTest, CancelKeepsTheList) {
    WriteFile("big.samples", LongFileWithRows("10,20\n"));
    // Cancels at the very first report, so the old sample has to outlast even the earliest stop.
    dialogs.CancelAtProgressStep(1);
    Load(state, Reader::Samples, "big.samples");
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(state.m_nSamples, 1);
    EXPECT_EQ(state.m_nSampleX[0], 9);
}

TEST_F(CancelledLoadTest, ALongLoadNotCancelledReadsEverything) {
    WriteFile("big.txt", LongFileWithRows("10 20 30 40\n"));
    Load(state, Reader::Results, "big.txt");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Read in 1 useful lines."});
    // Shows that the file is long enough for a cancel at step 2 to happen at all, which the test
    // of the cancelled results load relies on.
    EXPECT_GE(dialogs.ProgressSteps(), 2);
    EXPECT_EQ(dialogs.ProgressEnds(), 1);
    EXPECT_EQ(state.m_nX1[0], 10);
}

}  // namespace
