// Saving a plan frame (the viewer's F4) so that it reads back to the same
// plan wherever it was saved: through a linked folder, with any name, and
// failing whole under a file size limit.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/plan_frame.h"
#include "support/case_name.h"
#include "support/input_results.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_ino == second.st_ino &&
           first.st_dev == second.st_dev;
}

PlanFrame FrameOf(const std::string& image) {
    PlanFrame frame;
    frame.resolution = 0.05;
    frame.image = image;
    return frame;
}

// start/frames-link leads to deep/a/b/frames, where ".." is deep/a/b: the
// name written must lead from there to start/maps/plan.png, not to the
// other plan of that name in deep/a/b/maps.
TEST(PlanFrameSave, ThroughALinkedFolderNamesThePlanItWasSavedWith) {
    TempDir dir;
    for (const char* folder : {"start", "start/maps", "deep", "deep/a", "deep/a/b", "deep/a/b/frames",
                               "deep/a/b/maps"})
        ASSERT_EQ(mkdir(folder, 0755), 0) << folder;
    WriteFile("start/maps/plan.png", "the plan");
    WriteFile("deep/a/b/maps/plan.png", "another plan of that name");
    ASSERT_EQ(symlink("../deep/a/b/frames", "start/frames-link"), 0);
    for (const std::string& frame : {std::string("start/frames-link/f.yaml"), dir.File("start/frames-link/g.yaml")}) {
        ASSERT_TRUE(WritePlanFrame(FrameOf("start/maps/plan.png"), frame)) << frame;
        const PlanFrame read = ValueOf(ReadPlanFrame(frame));
        EXPECT_TRUE(SameFile(read.image, "start/maps/plan.png")) << frame << " names " << read.image;
    }
}

// A plan that is not there (moved since it was loaded) cannot be checked:
// its absolute path is written.
TEST(PlanFrameSave, APlanThatIsGoneIsNamedByItsAbsolutePath) {
    TempDir dir;
    const std::string text = PlanFrameText(FrameOf("gone/plan.png"), "f.yaml");
    EXPECT_NE(text.find("image: \"" + dir.Path() + "/gone/plan.png\"\n"), std::string::npos) << text;
}

struct NameCase {
    const char* name;
    std::string file;      // the plan's name in its folder
    std::string written;   // as the frame writes it
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class PlanFrameNameTest : public ::testing::TestWithParam<NameCase> {};

// Every name reads back as the same bytes; only what YAML cannot hold as it
// is is escaped, so the frame of an ordinary name is the text it always was.
TEST_P(PlanFrameNameTest, ReadsBackAsTheSameBytes) {
    const NameCase& c = GetParam();
    TempDir dir;
    WriteFile(c.file, "a plan");
    ASSERT_TRUE(WritePlanFrame(FrameOf(c.file), "f.yaml"));
    EXPECT_EQ(ReadFile("f.yaml"), "# The plan's pixels in metres, set with quivale-viewer.\nresolution: 0.05\n"
                                  "origin: [0, 0, 0]\nimage: \"" + c.written + "\"\n");
    EXPECT_EQ(ValueOf(ReadPlanFrame("f.yaml")).image, c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlanFrameNameTest,
    ::testing::Values(NameCase{"Ordinary", "plan 2.png", "plan 2.png"},
                      NameCase{"QuotesAndBackslashes", "a \"b\" \\c.png", "a \\\"b\\\" \\\\c.png"},
                      NameCase{"LineBreak", "two\nlines.png", "two\\nlines.png"},
                      NameCase{"TabAndCarriageReturn", "a\tb\r.png", "a\\tb\\x0D.png"},
                      NameCase{"ControlsAndDelete", "\x01\x1b\x7f.png", "\\x01\\x1B\\x7F.png"},
                      NameCase{"NextLineAndLineSeparator", "a\xc2\x85" "b\xe2\x80\xa8.png", "a\\u0085b\\u2028.png"},
                      NameCase{"BytesThatAreNoUtf8", "a\xff\xfe.png", "a\xff\xfe.png"},
                      NameCase{"LettersBeyondAscii", "Grundri\xc3\x9f \xe2\x80\x93 2.png",
                               "Grundri\xc3\x9f \xe2\x80\x93 2.png"}),
    CaseNamed());

// F4's save past the file size limit, with SIGXFSZ as a shell leaves it: the
// save fails and the viewer lives on; no temporary file is left.
TEST(PlanFrameSave, FileSizeLimitFailsTheSave) {
    TempDir dir;
    const int result = RunInChild([] {
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        return WritePlanFrame(FrameOf(""), "f.yaml") ? 1 : 0;
    });
    EXPECT_EQ(result, 0) << "1: the save succeeded, 153: ended by SIGXFSZ";
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{});
}

}  // namespace
