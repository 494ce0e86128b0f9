// -DQUIVALE_MAP: the configure-time size check on image headers, the
// configure step itself, and the build step's converter.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "palette_bmp.h"
#include "support/image_files.h"
#include "support/temp_dir.h"

namespace {

// Runs CMake, run.sh and the converter as child processes and judges them by exit code, printed
// text and the files they leave. Shell starts a command and packs the outcome into a ShellRun,
// whose output is squeezed so that messages can be searched as plain substrings. The size check
// gets headers put together byte by byte, while the configure step and the converter get real PNG
// files. Inputs written under relative names are found again through the temporary directory, so a
// TempDir has to exist before such a file is written.
struct ShellRun {
    int exitCode = -1;
    std::string output;  // standard output and error together, each run of blanks one space
};

// CMake wraps its messages; the words are what counts.
std::string Squeezed(const std::string& text) {
    // Leading blanks vanish because nothing has been stored yet, while a trailing run leaves one
    // space: "a\n  b " becomes "a b ".
    std::string squeezed;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank)
            squeezed.push_back(c);
        else if (!squeezed.empty() && squeezed.back() != ' ')
            squeezed.push_back(' ');
    }
    return squeezed;
}

// The exit code stays -1 if the pipe cannot be opened or the shell is ended by a signal. That also
// counts as "not 0", so tests expecting a refusal look for its message too. The redirection binds
// to the last command of a chain: after "cd x && y" only y's errors are captured.
ShellRun Shell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // The output has been read to its end by now; closing earlier could stop a child that is still
    // writing.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Squeezed only once complete, so a run of blanks split between two reads still becomes one
    // space.
    run.output = Squeezed(run.output);
    return run;
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    // Appending byte by byte keeps zeros, which would end a C string.
    for (int b : bytes) s.push_back(char(b));
    return s;
}

// Lowest byte first, as BMP stores numbers: 521 (0x209) gives 09 02 00 00. A negative height comes
// out in two's complement: -696 gives 48 FD FF FF.
std::string LE32(long v) {
    return Bytes({int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255), int((v >> 24) & 255)});
}
std::string LE16(int v) { return Bytes({v & 255, (v >> 8) & 255}); }
// Highest byte first, as PNG stores numbers: 521 gives 00 00 02 09.
std::string BE32(long v) {
    return Bytes({int((v >> 24) & 255), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)});
}

// The headers only: that is all the check reads.
std::string PngHeader(long w, long h) {
    // Signature, chunk length and "IHDR" take 16 bytes, so the width starts at offset 16 and the
    // height at 20.
    return Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}) + BE32(13) + "IHDR" + BE32(w) + BE32(h) +
           Bytes({8, 2, 0, 0, 0});
}
std::string BmpHeader(int infoSize, long w, long h) {
    // The 12-byte header holds 16-bit sizes, the longer ones 32-bit sizes; the width is at offset
    // 18 in both, the height at 20 or 22.
    const std::string size = infoSize == 12 ? LE16(int(w)) + LE16(int(h)) : LE32(w) + LE32(h);
    return "BM" + LE32(0) + LE32(0) + LE32(14 + infoSize) + LE32(infoSize) + size + LE16(1) + LE16(4) +
           std::string(32, '\0');
}

struct CheckCase {
    const char* name;
    std::string content;
    std::string message;  // empty: accepted
};

// Makes a failing case show its name instead of the raw header bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class MapSizeCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MapSizeCheckTest, AcceptsOnlyTheViewersSize) {
    const CheckCase& c = GetParam();
    TempDir dir;
    WriteFile("plan", c.content);
    // CMake needs the -D definition ahead of -P, or the script would run without it.
    const ShellRun run = Shell(std::string(QUIVALE_CMAKE) + " -DQUIVALE_MAP_CHECK=" + dir.File("plan") +
                               " -P " + QUIVALE_SOURCE_DIR "/tools/QuivaleMap.cmake");
    if (c.message.empty()) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
    } else {
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// PngCutShort keeps 20 bytes, which end after the width, so the height is missing. BmpTopDown has
// a negative height, which marks the row order and must count as 696. The case names become test
// names, so they have to be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Headers, MapSizeCheckTest,
    ::testing::Values(CheckCase{"Png", PngHeader(521, 696), ""},
                      CheckCase{"PngOneColumnShort", PngHeader(520, 696), "is 520 x 696 pixels"},
                      CheckCase{"PngHuge", PngHeader(0x7FFFFFFF, 696), "is 2147483647 x 696 pixels"},
                      CheckCase{"Bmp", BmpHeader(40, 521, 696), ""},
                      CheckCase{"BmpTopDown", BmpHeader(40, 521, -696), ""},
                      CheckCase{"BmpCoreHeader", BmpHeader(12, 521, 696), ""},
                      CheckCase{"BmpVersion5Header", BmpHeader(124, 521, 696), ""},
                      CheckCase{"BmpTurned", BmpHeader(40, 696, 521), "is 696 x 521 pixels"},
                      CheckCase{"Text", "0 0 1 1\n2 2 3 3\n4 4 5 5\n", "not a PNG or BMP file"},
                      CheckCase{"Empty", "", "not a PNG or BMP file"},
                      CheckCase{"PngCutShort", PngHeader(521, 696).substr(0, 20), "not a PNG or BMP file"}),
    [](const ::testing::TestParamInfo<CheckCase>& tested) { return std::string(tested.param.name); });

TEST(MapSizeCheck, MissingFileIsNamed) {
    const ShellRun run = Shell(std::string(QUIVALE_CMAKE) + " -DQUIVALE_MAP_CHECK=/nonexistent/plan.png -P " +
                               QUIVALE_SOURCE_DIR "/tools/QuivaleMap.cmake");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("QUIVALE_MAP: /nonexistent/plan.png: no such file"), std::string::npos)
        << run.output;
}


// The refused plan is not kept: the next configure without the option
// builds the built-in plan instead of failing again.
TEST(MapConfigure, AnotherSizeStopsTheConfigureStepAndIsNotKept) {
    TempDir dir;
    ASSERT_TRUE(SavePng(dir.File("small.png"), Gradient(160, 120)));
    // Both runs share this string and so the same build directory: the second one meets whatever
    // cache the first left behind.
    const std::string configure = std::string(QUIVALE_CMAKE) + " -S " QUIVALE_SOURCE_DIR " -B " + dir.File("build") +
                                  " -G Ninja -DQUIVALE_TESTS=OFF -DQUIVALE_BENCH=OFF";
    const ShellRun run = Shell(configure + " -DQUIVALE_MAP=" + dir.File("small.png"));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("is 160 x 120 pixels; the viewer's floor plan must be 521 x 696"),
              std::string::npos)
        << run.output;
    const ShellRun again = Shell(configure);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("Floor plan:"), std::string::npos) << again.output;
}

// ./run.sh, with its installing, building and starting stood in for (a
// copy of it beside stubs that note the configure's arguments): a plan
// given to one run is given up by the next run without the option.
TEST(MapConfigure, RunShWithoutTheOptionGoesBackToTheBuiltInPlan) {
    TempDir dir;
    ASSERT_EQ(system(("cp " QUIVALE_SOURCE_DIR "/run.sh " + dir.File("run.sh")).c_str()), 0);
    // mkdir makes one level at a time, so parents stand before their children.
    for (const char* folder : {"tools", "bin", "build-run", "build-run/src", "build-run/src/app"})
        ASSERT_EQ(mkdir(dir.File(folder).c_str(), 0755), 0) << folder;
    const auto script = [&](const std::string& name, const std::string& body) {
        WriteFile(dir.File(name), "#!/bin/sh\n" + body);
        ASSERT_EQ(chmod(dir.File(name).c_str(), 0755), 0);
    };
    script("tools/deps.sh", "exit 0\n");
    script("build-run/src/app/quivale-viewer", "exit 0\n");
    // The configure's -D arguments, one a line; a build step notes nothing.
    script("bin/cmake", "[ \"$1\" = -S ] || exit 0\nfor a; do case $a in -D*) echo \"$a\";; esac; done >> configured\n");
    // The stub folder comes first in PATH, so a plain "cmake" finds the stub, while the shell's
    // usual tools are still found behind it.
    const std::string run = "cd " + dir.Path() + " && PATH=" + dir.File("bin") + ":$PATH ./run.sh";
    ASSERT_EQ(Shell(run + " -DQUIVALE_MAP=plan.png").exitCode, 0);
    ASSERT_EQ(Shell(run).exitCode, 0);
    // What cmake keeps of each run: the last value of each -D.
    const std::string configured = ReadFile(dir.File("configured"));
    std::vector<std::string> maps;
    // Relies on the newline echo puts after each argument: without it, end + 1 would wrap to 0 and
    // the loop would start over.
    for (std::size_t at = 0; at < configured.size();) {
        const std::size_t end = configured.find('\n', at);
        const std::string arg = configured.substr(at, end - at);
        if (arg == "-DCMAKE_BUILD_TYPE=Release") maps.emplace_back();  // each run's configure starts so
        // Later values overwrite earlier ones: -DQUIVALE_MAP= followed by -DQUIVALE_MAP=plan.png
        // in one run leaves the plan.
        if (arg.rfind("-DQUIVALE_MAP=", 0) == 0 && !maps.empty()) maps.back() = arg;
        at = end + 1;
    }
    // Two entries also mean exactly two configures. The second must pass the empty value
    // explicitly, since CMake would otherwise keep the cached plan.
    EXPECT_EQ(maps, (std::vector<std::string>{"-DQUIVALE_MAP=plan.png", "-DQUIVALE_MAP="})) << configured;
}

class MapConvertTest : public ::testing::Test {
protected:
    // The name reaches the shell unquoted, so it must not contain blanks.
    ShellRun Convert(const std::string& in) {
        return Shell(std::string(QUIVALE_MAP_CONVERT) + " " + in + " out.bmp");
    }
    // Each test gets a fresh fixture and directory, so an out.bmp found there comes from that
    // test's own run.
    TempDir dir;
};

TEST_F(MapConvertTest, WritesTheNearestColours) {
    const PixelImage plan = Gradient(521, 696);
    ASSERT_TRUE(SavePng("plan.png", plan));
    const ShellRun run = Convert("plan.png");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PixelImage converted;
    ASSERT_TRUE(LoadImageFile("out.bmp", converted));
    ASSERT_EQ(converted.width, 521);
    ASSERT_EQ(converted.height, 696);
    // ASSERT ends the test at the first wrong pixel instead of reporting up to 362616 of them.
    for (int y = 0; y < 696; ++y)
        for (int x = 0; x < 521; ++x)
            ASSERT_EQ(converted.At(x, y), kClassicPalette[NearestPaletteIndex(plan.At(x, y))])
                << x << "," << y;
}

TEST_F(MapConvertTest, RefusesAnotherSizeAndWritesNothing) {
    ASSERT_TRUE(SavePng("plan.png", Gradient(522, 696)));
    const ShellRun run = Convert("plan.png");
    // Exactly 1, the converter's own failure code, so a crash does not pass as a refusal.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("'plan.png' is 522 x 696 pixels"), std::string::npos) << run.output;
    EXPECT_FALSE(FileExists("out.bmp"));
}

TEST_F(MapConvertTest, RefusesWhatIsNoImage) {
    WriteFile("plan.png", "not an image");
    const ShellRun run = Convert("plan.png");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot read 'plan.png'"), std::string::npos) << run.output;
    EXPECT_FALSE(FileExists("out.bmp"));
}

}  // namespace
