// quivale-viewer where no display can be had: one clear line that says so
// and how to get one, and a non-zero status, never a toolkit abort.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"

namespace {

// In `env` an empty optional removes the variable for the child, while an empty string sets it to
// nothing.
struct NoDisplayCase {
    const char* name;
    std::map<std::string, std::optional<std::string>> env;
    const char* why;  // the reason the line gives
};

// Lets GoogleTest print the case name instead of the struct's bytes.
void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

const std::optional<std::string> kUnset;

// An empty DISPLAY must give the same reason as a missing one.
const NoDisplayCase kCases[] = {
    {"NothingSet", {{"DISPLAY", kUnset}, {"WAYLAND_DISPLAY", kUnset}, {"QT_QPA_PLATFORM", kUnset}},
     "no display is set"},
    {"EmptyDisplay", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", kUnset}, {"QT_QPA_PLATFORM", kUnset}},
     "no display is set"},
    {"DisplayNobodyServes",
     {{"DISPLAY", ":31987"}, {"WAYLAND_DISPLAY", kUnset}, {"QT_QPA_PLATFORM", kUnset}},
     "cannot open display :31987"},
    {"X11ChosenWithoutDisplay", {{"DISPLAY", kUnset}, {"WAYLAND_DISPLAY", kUnset}, {"QT_QPA_PLATFORM", "xcb"}},
     "no display is set"},
    {"WaylandChosenButNotThere",
     {{"DISPLAY", kUnset}, {"WAYLAND_DISPLAY", "quivale-no-such-display"}, {"QT_QPA_PLATFORM", "wayland"}},
     "could not open its platform \"wayland\""},
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysSoInOneLineAndExitsNonZero) {
    const NoDisplayCase& c = GetParam();
    auto env = c.env;
    env["XDG_RUNTIME_DIR"] = kUnset;
    const ProgramRun run = RunProgram({QUIVALE_VIEWER}, env, 60);
    ASSERT_TRUE(run.started) << run.err;
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0) << "ended by a signal: " << run.err;
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line:\n" << run.err;
    // The program's name first, as on every other line; the hint with the path as typed.
    EXPECT_EQ(run.err.rfind("quivale-viewer: needs a graphical display", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::string("xvfb-run -a ") + QUIVALE_VIEWER + "\n"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Viewer, NoDisplayTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
