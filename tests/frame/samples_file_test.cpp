/*
 * Reads and writes the viewer's list of sample points through real files and checks the list, the
 * file's text and the messages. A read replaces the list unless the open fails, keeps at most 1024
 * samples and takes long lines in pieces of 63 characters. A failed save must leave the old file
 * as it was, so the last two tests make a write fail part way, by a file size limit in a child
 * process and by a full tmpfs.
 */
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "frame/viewer_files.h"
#include "support/scripted_dialogs.h"
#include "support/state_in_folder.h"
#include "support/temp_dir.h"

namespace {

using Samples = std::vector<std::pair<int, int>>;

Samples ListOf(const ViewerFiles& s) {
    Samples list;
    for (int i = 0; i < s.m_nSamples; ++i) list.emplace_back(s.m_nSampleX[i], s.m_nSampleY[i]);
    return list;
}

std::string Lines(int count) {
    std::string content;
    for (int i = 0; i < count; ++i) content += std::to_string(i) + "," + std::to_string(-i) + "\n";
    return content;
}

// "7,8", blanks, and `tail` ending at exactly `length` characters.
std::string Padded(int length, const std::string& tail = "91,92") {
    // The length must be at least 3 plus the tail's size, or the unsigned subtraction wraps.
    // Padded(64) puts 56 blanks before 91,92, so a piece of 63 characters ends in 91,9 and leaves
    // the 2 alone; Padded(70, "5,6") leaves four blanks and 5,6, which is a sample of its own.
    return "7,8" + std::string(std::size_t(length) - 3 - tail.size(), ' ') + tail;
}

struct ReadCase {
    const char* name;
    std::string content;
    Samples samples;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadSamplesTest : public StateInFolder<ViewerFiles, ::testing::TestWithParam<ReadCase>> {};

TEST_P(ReadSamplesTest, ReadsTheListAndReportsItsCount) {
    WriteFile("run.samples", GetParam().content);
    state.ReadSamplesFile("run.samples", "run.samples");
    EXPECT_EQ(ListOf(state), GetParam().samples);
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Read " + std::to_string(GetParam().samples.size()) + " samples from file."});
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadSamplesTest,
    ::testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{"CommaBlankAndBoth", "1,2\n3 4\n5, 6\n", {{1, 2}, {3, 4}, {5, 6}}},
        ReadCase{"Negative", "-5,-7\n", {{-5, -7}}},
        ReadCase{"FurtherFieldsIgnored", "1,2,3,4\n", {{1, 2}}},
        ReadCase{"ShortAndBlankLinesSkipped", "\n5\n1,2\n \t,\n3,4", {{1, 2}, {3, 4}}},
        ReadCase{"Crlf", "1,2\r\n3,4\r\n", {{1, 2}, {3, 4}}},
        ReadCase{"CrlfAfterOneFieldIsStillShort", "5,\r\n6 \r\n", {}},
        ReadCase{"Line62", Padded(62) + "\n", {{7, 8}}},
        ReadCase{"Line63", Padded(63) + "\n", {{7, 8}}},
        // the rest after 63 characters, "2\n", is too short
        ReadCase{"Line64", Padded(64) + "\n", {{7, 8}}},
        ReadCase{"Line70IsTwoPieces", Padded(70, "5,6") + "\n", {{7, 8}, {5, 6}}}),
    CaseNamed());

class SamplesFileTest : public StateInFolder<ViewerFiles, ::testing::Test> {
protected:
    void Save(const std::string& name) { WriteSamples(name); }
};

TEST_F(SamplesFileTest, Exactly1024SamplesGiveOnlyTheCount) {
    // The two empty lines come when the list is already full: lines without a sample must not set
    // off the truncation message.
    WriteFile("a.samples", Lines(1024) + "\n\n");
    state.ReadSamplesFile("a.samples", "a.samples");
    EXPECT_EQ(state.m_nSamples, 1024);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Read 1024 samples from file."});
}

TEST_F(SamplesFileTest, MoreThan1024SamplesAreTruncatedWithAMessage) {
    WriteFile("a.samples", Lines(1025));
    state.ReadSamplesFile("a.samples", "a.samples");
    EXPECT_EQ(state.m_nSamples, 1024);
    EXPECT_EQ(state.m_nSampleX[1023], 1023);
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Number of samples in file exceeds 1024: truncating",
                                                            "Read 1024 samples from file."}));
}

TEST_F(SamplesFileTest, OneShortOf1024GivesOnlyTheCount) {
    WriteFile("a.samples", Lines(1023));
    state.ReadSamplesFile("a.samples", "a.samples");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Read 1023 samples from file."});
}

TEST_F(SamplesFileTest, ReadingReplacesTheWholeList) {
    for (int i = 0; i < 500; ++i) state.AddSample(i, i);
    WriteFile("ten.samples", Lines(10));
    state.ReadSamplesFile("ten.samples", "ten.samples");
    EXPECT_EQ(state.m_nSamples, 10);
}

TEST_F(SamplesFileTest, FailedOpenKeepsTheList) {
    state.AddSample(1, 2);
    state.ReadSamplesFile("missing.samples", "missing.samples");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Unable to read from samples file"});
    EXPECT_EQ(ListOf(state), (Samples{{1, 2}}));
}

TEST_F(SamplesFileTest, SavedListReadsBackTheSame) {
    // Both ends of the range of int are in the list; the lowest is written as a subtraction
    // because 2147483648 by itself does not fit in an int.
    const Samples list{{0, 0}, {520, 695}, {-3, 17}, {2147483647, -2147483647 - 1}, {12, 12}};
    for (const auto& [x, y] : list) state.AddSample(x, y);
    Save("round.samples");
    EXPECT_TRUE(dialogs.Messages().empty()) << "a successful save says nothing";
    EXPECT_EQ(ReadFile("round.samples"), "0,0\n520,695\n-3,17\n2147483647,-2147483648\n12,12\n");

    ViewerFiles other;
    other.ReadSamplesFile("round.samples", "round.samples");
    EXPECT_EQ(ListOf(other), list);
}

TEST_F(SamplesFileTest, SavingAnEmptyListWritesAnEmptyFile) {
    WriteFile("old.samples", "1,1\n");
    Save("old.samples");
    EXPECT_TRUE(FileExists("old.samples"));
    EXPECT_EQ(ReadFile("old.samples"), "");
    EXPECT_TRUE(dialogs.Messages().empty());
    // This sample must be gone after the read: an empty file gives an empty list, not a failure.
    state.AddSample(3, 3);
    state.ReadSamplesFile("old.samples", "old.samples");
    EXPECT_EQ(state.m_nSamples, 0);
}

TEST_F(SamplesFileTest, SaveKeepsTheFileModeAndLeavesNothingBehind) {
    WriteFile("kept.samples", "1,1\n");
    // 0640 differs from the 0644 a new file commonly gets under umask 022, so a save that replaced
    // the file without carrying over its mode would show.
    ASSERT_EQ(chmod("kept.samples", 0640), 0);
    state.AddSample(2, 2);
    Save("kept.samples");
    struct stat info {};
    ASSERT_EQ(stat("kept.samples", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"kept.samples"});
}

TEST_F(SamplesFileTest, SaveIntoAMissingFolderFails) {
    state.AddSample(2, 2);
    Save("no-such-folder/x.samples");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Unable to write to file."});
}

TEST_F(SamplesFileTest, SaveToAFailingDeviceReportsTheFailure) {
    state.AddSample(2, 2);
    // On Linux /dev/full opens normally and fails writes with ENOSPC, so the error comes up when
    // the data is written out, not at the open.
    Save("/dev/full");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Unable to write to file."});
}

// A list whose file is larger than `bytes`.
void FillList(ViewerFiles& state, std::size_t bytes) {
    // A line here takes 24 bytes (two numbers of 11 characters, a comma, a newline); counting 22
    // keeps the file above the size asked for. For 20000 that means 910 samples, 21,840 bytes. The
    // loop also ends when AddSample returns false, and the file may then be smaller than asked.
    while (std::size_t(state.m_nSamples) * 22 < bytes && state.AddSample(-1000000000, -1000000000)) {
    }
}

TEST_F(SamplesFileTest, SaveThatHitsTheFileSizeLimitKeepsTheOldFile) {
    WriteFile("old.samples", "1,1\n2,2\n");
    // In a child process: writes past 8 KiB fail there with EFBIG.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process; with it ignored, the write returns an error that
        // the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        FillList(state, 20000);
        Save("old.samples");
        // A failed check in the child would not reach the parent's test result, so the outcome
        // goes out as the exit status. _exit skips destructors and exit handlers, which are the
        // parent's to run.
        _exit(dialogs.Messages() == std::vector<std::string>{"Unable to write to file."} ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failure was not reported";
    EXPECT_EQ(ReadFile("old.samples"), "1,1\n2,2\n");
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"old.samples"});
}

TEST_F(SamplesFileTest, SaveOnAFullFileSystemKeepsTheOldFile) {
    const std::string mountPoint = dir.File("small");
    ASSERT_EQ(mkdir(mountPoint.c_str(), 0755), 0);
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    // Written after the mount, so that the file lies on the small file system. The checks from
    // here on are EXPECT, since a failed ASSERT would return before the umount.
    WriteFile(mountPoint + "/old.samples", "1,1\n2,2\n");
    // Even 1024 samples would make 24,576 bytes, more than the 16,384 the file system holds.
    FillList(state, 40000);
    Save(mountPoint + "/old.samples");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Unable to write to file."});
    EXPECT_EQ(ReadFile(mountPoint + "/old.samples"), "1,1\n2,2\n");
    EXPECT_EQ(ListFolder(mountPoint), std::vector<std::string>{"old.samples"});
    umount(mountPoint.c_str());
}

}  // namespace
