/*
 * Checks that plan frames come in from YAML text and from disk, and go back out, without losing a
 * value or the way to their image. Two tables drive ParsePlanFrame on texts alone: accepted ones
 * are compared field by field, refused ones by path, line and reason. The later tests work on real
 * files inside a TempDir, which has to be made first because the relative names they use are
 * looked up in it. A frame's image is expected joined to the folder of the frame file, on reading
 * as on parsing.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/input_results.h"
#include "data/plan_frame.h"
#include "support/temp_dir.h"

namespace {

// The rows fill this by position, so the order of the fields matters. The path is only handed to
// the parser; no such file is created.
struct GoodFrame {
    const char* name;
    std::string text;
    std::string path;
    double resolution, originX, originY;
    std::string image;
    // Empty when the text has no floor key. An empty optional differs from one holding 0, so a
    // floor that defaulted to 0 would fail the comparison.
    std::optional<int> floor;
};

// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const GoodFrame& c, std::ostream* out) { *out << c.name; }

class PlanFrameVariants : public ::testing::TestWithParam<GoodFrame> {};

TEST_P(PlanFrameVariants, AreRead) {
    const GoodFrame& c = GetParam();
    const PlanFrame frame = ValueOf(ParsePlanFrame(c.text, c.path));
    EXPECT_DOUBLE_EQ(frame.resolution, c.resolution);
    EXPECT_DOUBLE_EQ(frame.originX, c.originX);
    EXPECT_DOUBLE_EQ(frame.originY, c.originY);
    EXPECT_EQ(frame.image, c.image);
    EXPECT_EQ(frame.floor, c.floor);
}

// The image rows show the joining: floor2.bmp in maps/level/plan.yaml becomes
// maps/level/floor2.bmp, stays floor2.bmp when the frame's path has no folder, and an absolute
// name is kept. A yaw of -0.0 equals 0 and is accepted, as are quoted numbers and a floor below 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PlanFrameVariants,
    ::testing::Values(
        GoodFrame{"WithYaw", "resolution: 0.05\norigin: [-12.5, -3.0, 0.0]\n", "plan.yaml", 0.05, -12.5, -3, "", {}},
        GoodFrame{"WithoutYaw", "resolution: 1\norigin: [2, 3]\n", "plan.yaml", 1, 2, 3, "", {}},
        GoodFrame{"NegativeZeroYaw", "resolution: 1\norigin: [0, 0, -0.0]\n", "p.yaml", 1, 0, 0, "", {}},
        GoodFrame{"BlockSequence", "origin:\n  - 1.5\n  - -2\nresolution: 0.1\n", "p.yaml", 0.1, 1.5, -2, "", {}},
        GoodFrame{"FlowMap", "{resolution: 0.25, origin: [0, 0], floor: -1}", "p.yaml", 0.25, 0, 0, "", -1},
        GoodFrame{"QuotedNumbers", "resolution: '0.5'\norigin: [\"1\", 2]\n", "p.yaml", 0.5, 1, 2, "", {}},
        GoodFrame{"ImageBesideTheFile", "image: floor2.bmp\nresolution: 1\norigin: [0, 0]\nfloor: 2\n",
                  "maps/level/plan.yaml", 1, 0, 0, "maps/level/floor2.bmp", 2},
        GoodFrame{"ImageInTheCurrentFolder", "image: floor2.bmp\nresolution: 1\norigin: [0, 0]\n", "plan.yaml", 1,
                  0, 0, "floor2.bmp", {}},
        GoodFrame{"AbsoluteImage", "image: /srv/plans/a.bmp\nresolution: 1\norigin: [0, 0]\n", "maps/p.yaml", 1, 0,
                  0, "/srv/plans/a.bmp", {}},
        // A robotics map file as map servers write it: other keys are ignored.
        GoodFrame{"RoboticsMapFile",
                  "image: lab.pgm\nmode: trinary\nresolution: 0.050000\norigin: [-10.000000, -10.000000, 0.000000]\n"
                  "negate: 0\noccupied_thresh: 0.65\nfree_thresh: 0.196\n",
                  "/maps/lab.yaml", 0.05, -10, -10, "/maps/lab.pgm", {}},
        GoodFrame{"ByteOrderMarkAndComments", "\xEF\xBB\xBF# lab, level 2\nresolution: 2 # metres\norigin: [0, 1]\n",
                  "p.yaml", 2, 0, 1, "", {}}),
    CaseNamed());

struct BadFrame {
    const char* name;
    std::string text;
    std::int64_t line;
    const char* reason;
};

void PrintTo(const BadFrame& c, std::ostream* out) { *out << c.name; }

class PlanFrameMistakes : public ::testing::TestWithParam<BadFrame> {};

TEST_P(PlanFrameMistakes, AreRefusedWithTheLineAndReason) {
    const BadFrame& c = GetParam();
    ExpectProblem(ParsePlanFrame(c.text, "plan.yaml"), "plan.yaml", c.line, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlanFrameMistakes,
    ::testing::Values(
        BadFrame{"Empty", "", 0, "empty"}, BadFrame{"OnlyComments", "# nothing\n", 0, "empty"},
        BadFrame{"NoResolution", "origin: [0, 0]\n", 0, "no resolution"},
        BadFrame{"NullResolution", "resolution:\norigin: [0, 0]\n", 0, "no resolution"},
        BadFrame{"ZeroResolution", "resolution: 0\norigin: [0, 0]\n", 1, "more than 0"},
        BadFrame{"NegativeResolution", "origin: [0, 0]\nresolution: -0.05\n", 2, "more than 0"},
        BadFrame{"WordResolution", "resolution: fine\norigin: [0, 0]\n", 1, "resolution is not a number"},
        BadFrame{"InfiniteResolution", "resolution: .inf\norigin: [0, 0]\n", 1, "resolution is not a number"},
        BadFrame{"ResolutionWithoutAFiniteScale", "origin: [0, 0]\nresolution: 1e-320\n", 2,
                 "resolution 1e-320 is too small: 1 / resolution pixels to the metre is not finite"},
        BadFrame{"ListResolution", "resolution: [1]\norigin: [0, 0]\n", 1, "resolution is not a number"},
        BadFrame{"NoOrigin", "resolution: 0.05\n", 0, "no origin"},
        BadFrame{"ShortOrigin", "resolution: 1\norigin: [1]\n", 2, "origin must be"},
        BadFrame{"LongOrigin", "resolution: 1\norigin: [1, 2, 0, 4]\n", 2, "origin must be"},
        BadFrame{"ScalarOrigin", "resolution: 1\norigin: 5\n", 2, "origin must be"},
        BadFrame{"WordInOrigin", "resolution: 1\norigin: [0, north]\n", 2, "origin y is not a number"},
        BadFrame{"Yaw", "# turned\nresolution: 1\norigin: [0, 0, 0.1]\n", 3, "yaw 0.1 turns the plan"},
        BadFrame{"EmptyImage", "resolution: 1\norigin: [0, 0]\nimage: ''\n", 3, "image must name a file"},
        BadFrame{"ListImage", "resolution: 1\norigin: [0, 0]\nimage: [a, b]\n", 3, "image must name a file"},
        BadFrame{"FractionFloor", "resolution: 1\norigin: [0, 0]\nfloor: 1.5\n", 3, "floor is not an integer"},
        BadFrame{"NotYaml", "resolution: [0.05\norigin: [0, 0]\n", 2, "not YAML"},
        BadFrame{"Tab", "resolution: 1\n\torigin: [0, 0]\n", 2, "not YAML"},
        BadFrame{"List", "- 1\n- 2\n", 1, "not a map"}, BadFrame{"Text", "just a plan", 1, "not a map"}),
    CaseNamed());

// A parser that recurses once per bracket could run out of stack here and end the whole test
// program. Only the refusal is checked, not its line or reason.
TEST(PlanFrameMistakes, DeepNestingIsRefusedNotACrash) {
    EXPECT_FALSE(ParsePlanFrame(std::string(100000, '[') + "\n", "deep.yaml"));
}

TEST(ReadPlanFrame, ReadsTheFileAndPlacesItsImage) {
    TempDir dir;
    ASSERT_EQ(mkdir("maps", 0700), 0);
    WriteFile("maps/plan.yaml", "resolution: 0.1\norigin: [1, 2, 0]\nimage: plan.bmp\n");
    // plan.bmp is never created: reading a frame places its image but does not need it to exist.
    const PlanFrame frame = ValueOf(ReadPlanFrame("maps/plan.yaml"));
    EXPECT_DOUBLE_EQ(frame.resolution, 0.1);
    EXPECT_EQ(frame.image, "maps/plan.bmp");
}

TEST(ReadPlanFrame, UnreadableFilesSayWhy) {
    TempDir dir;
    ASSERT_EQ(mkdir("folder.yaml", 0700), 0);
    // /dev/zero has no end, so the reader must stop by itself once past the limit.
    ASSERT_EQ(symlink("/dev/zero", "zero.yaml"), 0);
    // 29 bytes of valid frame and a comment of 1048576 bytes: the size alone is the reason to
    // refuse it.
    WriteFile("big.yaml", "resolution: 1\norigin: [0, 0]\n" + std::string(std::size_t(1) << 20, '#'));
    const std::pair<const char*, const char*> cases[] = {
        {"missing.yaml", "cannot read plan frame 'missing.yaml': No such file or directory"},
        {"folder.yaml", "cannot read plan frame 'folder.yaml': Is a directory"},
        {"zero.yaml", "plan frame 'zero.yaml': larger than 1048576 bytes; is it the right file?"},
        {"big.yaml", "plan frame 'big.yaml': larger than 1048576 bytes; is it the right file?"}};
    for (const auto& [path, message] : cases) {
        EXPECT_EQ(ProblemOf(ReadPlanFrame(path), path).Message(), message);
    }
}

// What the viewer's F4 writes is read back as it was: every number to the
// last bit, the image from the file's own folder, names with quotes,
// backslashes and spaces, the floor.
TEST(WritePlanFrame, IsReadBackAsItWas) {
    TempDir dir;
    ASSERT_EQ(mkdir("frames", 0700), 0);
    ASSERT_EQ(mkdir("plans", 0700), 0);
    const std::string image = dir.Path() + "/plans/../plans/a \"b\" \\ c.png";
    // The plan has to exist, since a plan that is gone is written by its absolute path and the
    // relative name expected below would not appear.
    WriteFile("plans/a \"b\" \\ c.png", "");
    // The second round writes over the first one's file, so replacing a frame is covered as well.
    for (const std::optional<int> floor : {std::optional<int>(), std::optional<int>(-2)}) {
        PlanFrame written;
        // 0.1 / 3 needs far more than six digits to come back as the same double, and 1e-7 would
        // turn to 0 with six decimals. Hence EXPECT_EQ below, as EXPECT_DOUBLE_EQ would let the
        // last bits differ.
        written.resolution = 0.1 / 3;
        written.originX = -12.5;
        written.originY = 1e-7;
        written.image = image;
        written.floor = floor;
        ASSERT_TRUE(WritePlanFrame(written, "frames/plan.yaml"));
        const PlanFrame read = ValueOf(ReadPlanFrame("frames/plan.yaml"));
        EXPECT_EQ(read.resolution, written.resolution);
        EXPECT_EQ(read.originX, written.originX);
        EXPECT_EQ(read.originY, written.originY);
        // The file holds the way from its own folder, ../plans/ and the name, with the detour
        // through plans/.. gone; reading then puts frames/ in front.
        EXPECT_EQ(read.image, "frames/../plans/a \"b\" \\ c.png");
        EXPECT_EQ(read.floor, floor);
    }
}

TEST(WritePlanFrame, WithoutAnImageNamesNone) {
    PlanFrame frame;
    frame.resolution = 0.05;
    // The text is made without writing a file, so /any need not exist. Neither an image nor a
    // floor line appears when the frame has none.
    EXPECT_EQ(PlanFrameText(frame, "/any/plan.yaml"),
              "# The plan's pixels in metres, set with quivale-viewer.\nresolution: 0.05\norigin: [0, 0, 0]\n");
}

// The pixels of points are computed from these texts, exactly.
TEST(ParsePlanFrame, KeepsTheNumbersAsWritten) {
    // The doubles cannot tell 0.050 from 0.05, and binary holds neither exactly, so the spelling
    // has to be kept beside the value.
    const PlanFrame frame = ValueOf(ParsePlanFrame("resolution: 0.050\norigin: [-12.50, 3e-1, 0]\n", "plan.yaml"));
    EXPECT_EQ(frame.resolutionText, "0.050");
    EXPECT_EQ(frame.originXText, "-12.50");
    EXPECT_EQ(frame.originYText, "3e-1");
}

}  // namespace
