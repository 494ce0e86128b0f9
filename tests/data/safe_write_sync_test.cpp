// What a save waits for: the viewer's saves (samples, and every save that
// does not say otherwise) put the file on disk, and after a rename its
// folder; a save told not to syncs nothing (support/sync_record sees which
// files fsync and fdatasync were asked to sync).
#include <unistd.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/safe_write.h"
#include "data/samples_file.h"
#include "support/case_name.h"
#include "support/sync_record.h"
#include "support/temp_dir.h"

namespace {

struct SyncCase {
    const char* name;
    bool existing;    // a file there before
    bool hardLinked;  // written in place
    SyncToDisk sync;
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class SyncTest : public ::testing::TestWithParam<SyncCase> {
protected:
    void SetUp() override { SyncedFiles().clear(); }
    TempDir dir;
};

TEST_P(SyncTest, SyncsTheFileAndTheFolderOfARenameOnlyWhenAsked) {
    const SyncCase& c = GetParam();
    if (c.existing) WriteFile("out.txt", "old\n");
    if (c.hardLinked) {
        ASSERT_EQ(link("out.txt", "twin.txt"), 0);
    }
    SafeFileWriter writer("out.txt", c.sync);
    ASSERT_TRUE(writer.Open() && writer.Write("new\n") && writer.Commit());
    ASSERT_EQ(ReadFile("out.txt"), "new\n");
    std::set<FileId> expected;
    if (c.sync == SyncToDisk::Yes) {
        expected.insert(FileIdOf("out.txt"));
        if (!c.hardLinked) expected.insert(FileIdOf("."));
    }
    EXPECT_EQ(SyncedFiles(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SyncTest,
    ::testing::Values(SyncCase{"NewFile", false, false, SyncToDisk::Yes},
                      SyncCase{"ReplacedFile", true, false, SyncToDisk::Yes},
                      SyncCase{"InPlace", true, true, SyncToDisk::Yes},
                      SyncCase{"NewFileUnsynced", false, false, SyncToDisk::No},
                      SyncCase{"ReplacedFileUnsynced", true, false, SyncToDisk::No},
                      SyncCase{"InPlaceUnsynced", true, true, SyncToDisk::No}),
    CaseNamed());

TEST(ViewerSaveSyncTest, TheSamplesReachTheDisk) {
    TempDir dir;
    PlotData data;
    data.AddSample(5, 6);
    SyncedFiles().clear();
    ASSERT_TRUE(WriteSampleList("walk.samples", data));
    ASSERT_EQ(ReadFile("walk.samples"), "5,6\n");
    EXPECT_EQ(SyncedFiles(), (std::set<FileId>{FileIdOf("walk.samples"), FileIdOf(".")}));
}

}  // namespace
