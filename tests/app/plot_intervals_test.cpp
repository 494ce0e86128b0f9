// Confidence intervals through quivale-plot: every figure's interval is the
// bootstrap library's over the file's rows, the same on every run, in the
// lines, the table and the JSON; the JSON's provenance; the options' errors.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/figure_intervals.h"
#include "plot_cases.h"
#include "support/python_peer.h"
#include "support/run_program.h"

namespace {

using Json = nlohmann::json;

// Fourteen pixel errors, unsorted and uneven: they sum to 116, so the mean is 116 / 14, about
// 8.286, and the lone 30 stretches the upper tail. The count matters elsewhere: the floors file
// written out below has 14 lines, and the block test passes 14 as the length of the whole run.
const std::vector<int> kErrors = {3, 9, 4, 12, 5, 5, 30, 2, 8, 6, 7, 11, 4, 10};

// Gives each test a fresh folder already holding run.txt. The folder is a member, so it exists
// before SetUp writes, and gtest builds a new fixture for each test, so files one test adds do not
// reach the next.
class IntervalsTest : public ::testing::Test {
protected:
    void SetUp() override { WriteFile("run.txt", RowsOfErrors(kErrors)); }
    TempDir dir;
};

// The same errors as doubles, for handing to the library directly instead of through the file.
std::vector<double> Errors() { return std::vector<double>(kErrors.begin(), kErrors.end()); }

// Runs the tool and the library on the same rows with the same level, resample count, seed and
// method, then compares the bounds exactly. A JSON writer that rounded its doubles would fail
// here, as would a different default for any setting the command line leaves out, such as the
// percentile method.
TEST_F(IntervalsTest, JsonHoldsTheLibrarysIntervalOfEveryFigure) {
    for (const char* method : {"percentile", "bca"}) {
        const ToolRun run = RunTool({"run.txt", "--ci", "90", "--bootstrap", "2000", "--seed", "7", "--ci-method",
                                     method, "--stats-json", "-"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json figures = Json::parse(run.out)["files"][0]["figures"];
        BootstrapOptions options;
        options.level = Percent(90);
        options.resamples = 2000;
        options.seed = 7;
        options.method = std::string(method) == "bca" ? IntervalMethod::Bca : IntervalMethod::Percentile;
        // The order here is the order of the results: expected[i] belongs to asked[i], and
        // FigureName turns the same entry into its JSON key.
        const std::vector<Figure> asked = {{FigureKind::Mean}, {FigureKind::Median}, {FigureKind::Percentile, 90},
                                           {FigureKind::Max}, {FigureKind::Std1}};
        const auto expected = FigureIntervals(RowsOfRun(Errors(), {}, nullptr), PercentileMethod::Linear, asked, options);
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const Json& ci = figures[FigureName(asked[i])]["ci"];
            EXPECT_EQ(ci["lo"]["px"].get<double>(), expected[i]->lo) << FigureName(asked[i]) << " " << method;
            EXPECT_EQ(ci["hi"]["px"].get<double>(), expected[i]->hi) << FigureName(asked[i]) << " " << method;
            EXPECT_EQ(ci["level"], 90);
            EXPECT_EQ(ci["method"], std::string(method) + "-bootstrap");
            EXPECT_EQ(ci["resamples"], 2000);
            EXPECT_EQ(ci["seed"], 7);
            EXPECT_EQ(ci["block"], 1);
            EXPECT_TRUE(ci["lo"]["m"].is_null());  // no scale
        }
        EXPECT_TRUE(figures["rows"].is_number_integer());  // rows has no interval
    }
}

// The first two runs give no seed, so equal output shows that the default seed is fixed and not
// drawn afresh. Adding only --seed 99 must then change the output.
TEST_F(IntervalsTest, TheSameInputGivesTheSameIntervalsAndTheSeedChangesThem) {
    const std::vector<std::string> args = {"run.txt", "--ci", "95", "--stats", "--pixels-per-metre", "2"};
    const ToolRun first = RunTool(args), second = RunTool(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    std::vector<std::string> seeded = args;
    seeded.insert(seeded.end(), {"--seed", "99"});
    EXPECT_NE(RunTool(seeded).out, first.out);
    // Each line: the value, its interval in pixels, then in metres.
    const auto mean = first.out.find("mean ");
    ASSERT_NE(mean, std::string::npos) << first.out;
    const std::string line = first.out.substr(mean, first.out.find('\n', mean) - mean);
    double px = 0, lo = 0, hi = 0, m = 0, mlo = 0, mhi = 0;
    // A blank in the format matches any run of blanks, so column padding does not matter, while
    // the units and brackets between the numbers must be there. The result counts the numbers
    // read: 6 means the value and both bounds were found in both units.
    ASSERT_EQ(std::sscanf(line.c_str(), "mean %lf px [%lf, %lf] %lf m [%lf, %lf]", &px, &lo, &hi, &m, &mlo, &mhi), 6)
        << line;
    EXPECT_LT(lo, px);
    EXPECT_GT(hi, px);
    // At 2 pixels per metre a bound in metres is half the one in pixels. Both are read back from
    // text with three decimals, so they may differ by 0.0005 / 2 + 0.0005 = 0.00075, just inside
    // the tolerance.
    EXPECT_NEAR(mlo, lo / 2, 0.001);
    EXPECT_NEAR(mhi, hi / 2, 0.001);
}

TEST_F(IntervalsTest, FloorHitBecomesAValueWithItsIntervalAndTheTableGainsLoAndHi) {
    WriteFile("floors.txt", "1 1\n1 1\n1 2\n1 1\n1 1\n1 1\n2 1\n1 1\n1 1\n1 1\n1 1\n1 1\n1 1\n1 1\n");
    const ToolRun json = RunTool({"run.txt", "--floors", "floors.txt", "--ci", "95", "--stats-json", "-"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // With --ci this figure turns from a bare number into an object. Being a share, it has its
    // bounds directly under ci, with no px or m level, and cannot pass 1.
    const Json hit = Json::parse(json.out)["files"][0]["figures"]["floor_hit"];
    EXPECT_DOUBLE_EQ(hit["value"].get<double>(), 12.0 / 14);
    EXPECT_LE(hit["ci"]["lo"].get<double>(), 12.0 / 14);
    EXPECT_LE(hit["ci"]["hi"].get<double>(), 1.0);
    const ToolRun plain = RunTool({"run.txt", "--floors", "floors.txt", "--stats-json", "-"});
    EXPECT_TRUE(Json::parse(plain.out)["files"][0]["figures"]["floor_hit"].is_number());  // as before without --ci

    const ToolRun table = RunTool({"run.txt", "--ci", "95", "--table-csv", "-", "--percentiles", "50"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    // Compares the header up to the iqr column, so each lo and hi must directly follow its own
    // figure. If iqr were absent, find would give npos and the whole table would show in the
    // failure.
    EXPECT_EQ(table.out.substr(0, table.out.find(",iqr,")),
              "name,unit,rows,mean,mean_lo,mean_hi,median,median_lo,median_hi,rmse,rmse_lo,rmse_hi,p50,p50_lo,p50_hi,"
              "max,max_lo,max_hi");
    EXPECT_NE(table.out.find(",ell95_deg,ell95_deg_lo,ell95_deg_hi\n"), std::string::npos);
}

// With a block of 14 over 14 rows, one block fills a resample, so each resample has the run's own
// mean and the interval shrinks to that point: lo and hi both equal 116 / 14.
TEST_F(IntervalsTest, ABlockAsLongAsTheRunDrawsTheRunItself) {
    const ToolRun run = RunTool({"run.txt", "--ci", "95", "--block", "14", "--stats-json", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json mean = Json::parse(run.out)["files"][0]["figures"]["mean"];
    EXPECT_EQ(mean["ci"]["lo"]["px"], mean["px"]);
    EXPECT_EQ(mean["ci"]["hi"]["px"], mean["px"]);
    EXPECT_EQ(mean["ci"]["block"], 14);
}

TEST_F(IntervalsTest, ProvenanceNamesTheRunItsInputsDigestsAndSeed) {
    std::string floors;
    // One floor line per row, since the tool fails when the two counts differ.
    for (std::size_t i = 0; i < kErrors.size(); ++i) floors += "1 1\n";
    WriteFile("floors.txt", floors);
    const std::vector<std::string> args = {"run.txt", "--floors", "floors.txt", "--ci", "95", "--seed", "5",
                                           "--percentile-method", "hazen", "--stats-json", "-"};
    const ToolRun run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json provenance = Json::parse(run.out)["provenance"];
    EXPECT_EQ(provenance["tool"], "quivale-plot");
    EXPECT_EQ(provenance["version"], QUIVALE_VERSION);
    // The arguments are recorded as given, in order and without the program's name.
    EXPECT_EQ(provenance["options"].get<std::vector<std::string>>(), args);
    EXPECT_EQ(provenance["seed"], 5);
    EXPECT_EQ(provenance["percentile_method"], "hazen");
    // Python hashes the files itself, so the digests are checked against a second implementation.
    // It prints them in the order results, floors, which the indexes below rely on.
    const std::vector<std::string> peer = RunPythonPeer(
        "import hashlib, sys\nfor name in ('run.txt', 'floors.txt'): print(hashlib.sha256(open(name, 'rb').read()).hexdigest())\n",
        "");
    ASSERT_EQ(peer.size(), 2u);
    ASSERT_EQ(provenance["inputs"].size(), 2u);
    EXPECT_EQ(provenance["inputs"][0]["name"], "run.txt");
    EXPECT_EQ(provenance["inputs"][0]["role"], "results");
    EXPECT_EQ(provenance["inputs"][0]["sha256"], peer[0]);
    EXPECT_EQ(provenance["inputs"][1]["role"], "floors");
    EXPECT_EQ(provenance["inputs"][1]["sha256"], peer[1]);
    // Without --ci nothing is drawn at random, so the seed is null and not the default.
    EXPECT_TRUE(Json::parse(RunTool({"run.txt", "--stats-json", "-"}).out)["provenance"]["seed"].is_null());
}

// Values of any size keep a space between the pixel and the metre column
// (3037000498.562 fills %14.3f to the last place).
TEST(FigureLines, KeepASpaceBeforeTheMetresForValuesOfAnySize) {
    TempDir dir;
    // The distance is 2147483647 times the square root of 2, about 3037000498.562. At a scale of 1
    // the metres have the same digits, so a lost space would show as px3, or as ]3 after an
    // interval.
    WriteFile("far.txt", "0 0 2147483647 2147483647\n");
    // The empty string stands for a run without --ci. One row makes every resample alike, so 100
    // are plenty.
    for (const char* ci : {"", "95"}) {
        std::vector<std::string> args = {"far.txt", "--stats", "--pixels-per-metre", "1"};
        if (*ci) args.insert(args.end(), {"--ci", ci, "--bootstrap", "100"});
        const ToolRun run = RunTool(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("3037000498.562 px"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("px3"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("]3"), std::string::npos) << run.out;
    }
}

// Each is refused with one line, and leaves the folder as it was.
TEST_F(IntervalsTest, BadIntervalOptionsAreRefused) {
    // Each case holds its name, arguments, exit code and part of the message. Both 0 and 100 are
    // refused, so a level lies strictly between them. These option errors end with 2, where
    // failures over a file's content end with 1.
    const ToolFailure cases[] = {
        ToolFailure{"LevelOf100", {"run.txt", "--stats", "--ci", "100"}, 2, "--ci: '100' is not a confidence level"},
        ToolFailure{"LevelOf0", {"run.txt", "--stats", "--ci", "0"}, 2, "--ci: '0' is not a confidence level"},
        ToolFailure{"LevelNoNumber", {"run.txt", "--stats", "--ci", "95%"}, 2, "--ci: '95%' is not"},
        ToolFailure{"ResamplesWithoutCi", {"run.txt", "--stats", "--bootstrap", "100"}, 2, "--bootstrap needs --ci LEVEL"},
        ToolFailure{"SeedWithoutCi", {"run.txt", "--stats", "--seed", "1"}, 2, "--seed needs --ci LEVEL"},
        ToolFailure{"NoResamples", {"run.txt", "--stats", "--ci", "95", "--bootstrap", "0"}, 2,
                    "--bootstrap: '0' is not a whole number from 1"},
        ToolFailure{"NegativeSeed", {"run.txt", "--stats", "--ci", "95", "--seed", "-1"}, 2, "--seed: '-1' is not a whole"},
        ToolFailure{"BlockOfNone", {"run.txt", "--stats", "--ci", "95", "--block", "0"}, 2, "--block: '0' is not"},
        ToolFailure{"UnknownMethod", {"run.txt", "--stats", "--ci", "95", "--ci-method", "basic"}, 2,
                    "--ci-method: 'basic' is none of percentile, bca"}};
    for (const ToolFailure& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFailure(c, dir.Path());
    }
}

}  // namespace
