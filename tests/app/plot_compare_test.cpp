// quivale-plot compare: the tests between runs as SciPy gives them for the
// runs' errors, the differences and their intervals, the checks of the test
// points, --unpaired, Holm's adjustment, and what compare refuses.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "plot_cases.h"
#include "support/python_peer.h"

namespace {

using Json = nlohmann::json;

// Rows "x 0 x+d 0" at test points x = 10, 20, ...: errors d.
std::string Rows(const std::vector<int>& errors, int shift = 0) {
    // The true point of a row is (x, 0) and its estimate (x + d, 0), so the error in pixels is
    // |d|: Rows({5, 9}) gives "10 0 15 0" and "20 0 29 0". A shift moves both points of a row,
    // which changes the test point and leaves the error as it was.
    std::string text;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const int x = 10 * int(i + 1) + shift;
        text += std::to_string(x) + " 0 " + std::to_string(x + errors[i]) + " 0\n";
    }
    return text;
}

// Three runs over the same sixteen test points, x = 10 to 160, so their rows can be paired.
// Against a.txt, b.txt has 13 smaller errors, 2 larger and 1 equal; c.txt has none smaller, 10
// larger and 6 equal. A list of another length would turn the paired tests into refusals.
class CompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("a.txt", Rows({5, 9, 4, 12, 7, 7, 30, 6, 8, 6, 7, 11, 4, 10, 9, 3}));
        WriteFile("b.txt", Rows({3, 8, 4, 9, 5, 6, 12, 7, 5, 4, 6, 9, 5, 7, 8, 2}));
        WriteFile("c.txt", Rows({6, 9, 5, 12, 8, 9, 31, 6, 9, 8, 7, 12, 6, 10, 9, 4}));
    }
    // Constructed with the fixture object, so before SetUp writes its files by relative name, and
    // destroyed after the test body.
    TempDir dir;
};

// Computes the same figures from the same files, with a.txt fixed as the baseline. The difference
// is other minus baseline, so a negative one means the other run was closer. Equal pairs leave the
// sign test's trials: b.txt has 13 better out of 15, not 16. The other run is the first sample,
// which decides whose U is reported. One object is printed for each name, in the order given, so
// index k matches the tool's comparison k.
constexpr const char* kPeer = R"(
import json, sys, warnings
import numpy as np
from scipy import stats
warnings.simplefilter("ignore")
def errors(name):
    r = np.array([[int(v) for v in line.split()] for line in open(name)])
    return np.hypot(r[:, 2] - r[:, 0], r[:, 3] - r[:, 1])
a = errors("a.txt")
out = []
for name in sys.argv[2:]:
    b = errors(name)
    d = b - a
    out.append({"wilcoxon_p": stats.wilcoxon(b, a).pvalue, "wilcoxon_statistic": stats.wilcoxon(b, a).statistic,
                "sign_p": stats.binomtest(int(np.sum(d < 0)), int(np.sum(d != 0))).pvalue,
                "mannwhitney_p": stats.mannwhitneyu(b, a).pvalue, "mannwhitney_u": stats.mannwhitneyu(b, a).statistic,
                "ks_p": stats.ks_2samp(b, a).pvalue, "ks_d": stats.ks_2samp(b, a).statistic,
                "better_share": float(np.mean(d < 0)), "median": float(np.median(d))})
print(json.dumps(out))
)";

TEST_F(CompareTest, TestsAreSciPysAndHolmAdjustsThemOverTheComparisons) {
    const ToolRun run = RunTool({"compare", "a.txt", "b.txt", "c.txt", "--stats-json", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json ours = Json::parse(run.out);
    // With -c, sys.argv[0] is "-c" and the "-" fills sys.argv[1]; the script reads names from
    // sys.argv[2:], so without the filler b.txt would be dropped.
    const ProgramRun scipy = RunProgram({kPython, "-c", kPeer, "-", "b.txt", "c.txt"}, {}, 120);
    ASSERT_EQ(scipy.exitCode, 0) << scipy.err;
    const Json expected = Json::parse(scipy.out);
    EXPECT_EQ(ours["baseline"], "a.txt");
    EXPECT_EQ(ours["paired"], true);
    ASSERT_EQ(ours["comparisons"].size(), 2u);
    std::vector<double> wilcoxon;
    for (std::size_t k = 0; k < 2; ++k) {
        const Json& tests = ours["comparisons"][k]["tests"];
        // These names are the keys in both documents, so one name indexes both. A figure under
        // another key, such as the median, needs its own check.
        for (const char* name : {"wilcoxon_p", "wilcoxon_statistic", "sign_p", "mannwhitney_p", "mannwhitney_u", "ks_p",
                                 "ks_d", "better_share"})
            EXPECT_LE(RelativeDifference(tests[name].get<double>(), expected[k][name].get<double>()), 1e-9)
                << name << " of comparison " << k << ": ours " << tests[name] << " SciPy " << expected[k][name];
        // The median of the paired differences: -1.5 for b.txt, midway between the eighth and
        // ninth values -2 and -1, and 1 for c.txt.
        EXPECT_DOUBLE_EQ(tests["median_difference"]["px"].get<double>(), expected[k]["median"].get<double>());
        wilcoxon.push_back(tests["wilcoxon_p"]);
    }
    // Holm over two: the smaller p doubled, the larger at least that.
    const double small = std::min(wilcoxon[0], wilcoxon[1]), large = std::max(wilcoxon[0], wilcoxon[1]);
    for (std::size_t k = 0; k < 2; ++k) {
        const double holm = ours["comparisons"][k]["tests"]["wilcoxon_p_holm"];
        // With p of 0.01 and 0.04 the adjusted values are 0.02 and 0.04. With 0.03 and 0.04 both
        // are 0.06, since the larger may not fall below the smaller's adjusted value. Equal p
        // values both take the first branch, and nothing exceeds 1. The == is exact because small
        // is a copy of one of the two.
        EXPECT_DOUBLE_EQ(holm, wilcoxon[k] == small ? std::min(1.0, 2 * small) : std::max(std::min(1.0, 2 * small), large));
    }
    EXPECT_EQ(ours["provenance"]["options"][0], "compare");
}

TEST_F(CompareTest, DifferencesCarryTheirPairedIntervalAndTheLinesShowThem) {
    const ToolRun json = RunTool({"compare", "a.txt", "b.txt", "--ci", "95", "--bootstrap", "2000", "--stats-json", "-"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // Kept by value: the parsed document is a temporary that ends with this statement, and a
    // reference into it would dangle.
    const Json median = Json::parse(json.out)["comparisons"][0]["figures"]["median"];
    // This is the difference of the two medians, 6 - 7 = -1, not the median of the differences,
    // which is -1.5 for the same files.
    EXPECT_DOUBLE_EQ(median["difference"]["px"].get<double>(),
                     median["other"]["px"].get<double>() - median["baseline"]["px"].get<double>());
    // The bounds may equal the estimate: medians of sixteen whole-number errors move in steps of a
    // half, so a resampled difference often lands on the estimate itself.
    EXPECT_LE(median["difference"]["ci"]["lo"]["px"].get<double>(), median["difference"]["px"].get<double>());
    EXPECT_GE(median["difference"]["ci"]["hi"]["px"].get<double>(), median["difference"]["px"].get<double>());
    const ToolRun lines = RunTool({"compare", "a.txt", "b.txt", "--ci", "95", "--bootstrap", "2000", "--stats"});
    ASSERT_EQ(lines.exitCode, 0) << lines.err;
    // rfind from position 0 can match only at the start, so this asks whether the output begins
    // with the heading.
    EXPECT_EQ(lines.out.rfind("== b.txt against a.txt (16 rows in pairs)\n", 0), 0u) << lines.out;
    EXPECT_NE(lines.out.find("\nwilcoxon_p "), std::string::npos) << lines.out;
    EXPECT_NE(lines.out.find("\nmedian_diff "), std::string::npos) << lines.out;
    EXPECT_NE(lines.out.find(" px ["), std::string::npos) << lines.out;
    const ToolRun table = RunTool({"compare", "a.txt", "b.txt", "--table-csv", "-"});
    // Cuts the header just before median_diff, which fixes the first five columns and their order.
    // If that column were missing, the whole output would be compared and the check would fail.
    EXPECT_EQ(table.out.substr(0, table.out.find(",median_diff")), "baseline,other,unit,rows,mean_diff");
}

TEST_F(CompareTest, UnpairedRunsGetTheTwoSampleTestsOnly) {
    // No value occurs twice within this run or across the two, so the joint ranks have no ties.
    // a.txt would not do, as it holds 7 three times.
    WriteFile("distinct.txt", Rows({5, 9, 4, 12, 7, 13, 30, 6, 8, 16, 17, 11, 14, 10, 19, 3}));
    WriteFile("short.txt", Rows({1, 2, 15, 18, 20}, 3));  // other points, other count, no value twice
    const ToolRun run = RunTool({"compare", "distinct.txt", "short.txt", "--unpaired", "--stats-json", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json tests = Json::parse(run.out)["comparisons"][0]["tests"];
    // The key has to be present with a null value: nlohmann's operator[] on a const object
    // requires the key to exist.
    EXPECT_TRUE(tests["wilcoxon_p"].is_null());
    EXPECT_TRUE(tests["sign_p"].is_null());
    EXPECT_TRUE(tests["mannwhitney_p"].is_number());
    EXPECT_TRUE(tests["ks_p"].is_number());
    EXPECT_EQ(tests["mannwhitney_exact"], true);  // 5 values, no ties
    // BCa too: each run resampled and jackknifed on its own.
    const ToolRun bca = RunTool({"compare", "distinct.txt", "short.txt", "--unpaired", "--ci", "95", "--ci-method",
                                 "bca", "--stats-json", "-"});
    ASSERT_EQ(bca.exitCode, 0) << bca.err;
    const Json mean = Json::parse(bca.out)["comparisons"][0]["figures"]["mean"]["difference"];
    EXPECT_EQ(mean["ci"]["method"], "bca-bootstrap");
    // Strict bounds here, unlike the median's above. The means are 56/5 = 11.2 and 184/16 = 11.5,
    // so the estimate is close to -0.3 px.
    EXPECT_LT(mean["ci"]["lo"]["px"].get<double>(), mean["px"].get<double>());
    EXPECT_GT(mean["ci"]["hi"]["px"].get<double>(), mean["px"].get<double>());
}

TEST_F(CompareTest, RunsOnOtherTestPointsAreRefusedNamingTheRow) {
    // 3 + 1 + 12 rows make sixteen, as in a.txt, so the count passes. The shift of 40 puts the
    // last twelve back at x = 50 to 160, which leaves row 4, at 99 instead of 40, as the only
    // mismatch.
    WriteFile("moved.txt", Rows({3, 8, 4}) + "99 0 100 0\n" + Rows({5, 6, 12, 7, 5, 4, 6, 9, 5, 7, 8, 2}, 40));
    // Its three test points agree with a.txt's first three, so only the count is wrong.
    WriteFile("short.txt", Rows({3, 8, 4}));
    ExpectFailure({"", {"compare", "a.txt", "moved.txt", "--stats"}, 1,
                   "compare: row 4 of 'moved.txt' is at (99,0) and of 'a.txt' at (40,0): not the same test point"},
                  dir.Path());
    ExpectFailure({"", {"compare", "a.txt", "short.txt", "--stats"}, 1, "compare: 'short.txt' has 3 rows and 'a.txt' 16"},
                  dir.Path());
}

// Each is refused with one line, and leaves the folder as it was.
TEST_F(CompareTest, WhatCompareDoesNotTakeIsRefused) {
    // a.txt is given twice where two runs are needed, so that the count of runs is right and the
    // refusal comes from the option under test.
    const ToolFailure cases[] = {
        ToolFailure{"OneRun", {"compare", "a.txt", "--stats"}, 2, "compare needs two runs or more"},
        ToolFailure{"APicture", {"compare", "a.txt", "a.txt", "-o", "x.png"}, 2, "compare writes --stats"},
        ToolFailure{"UnpairedOutsideCompare", {"a.txt", "--stats", "--unpaired"}, 2, "unknown option '--unpaired'"},
        ToolFailure{"GroupsByFloor", {"compare", "a.txt", "a.txt", "--stats", "--by", "floor"}, 2,
                    "compare compares whole runs and takes no '--by'"},
        ToolFailure{"GroupsByAColumn", {"compare", "a.txt", "a.txt", "--stats", "--by", "track"}, 2,
                    "compare compares whole runs and takes no '--by'"},
        ToolFailure{"LabelsForSomeRuns", {"compare", "a.txt", "a.txt", "--stats", "--label", "x"}, 2,
                    "--label given 1 time for 2 inputs"}};
    for (const ToolFailure& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFailure(c, dir.Path());
    }
}

// The word is the command; a results file of that name is reached as ./compare.
TEST_F(CompareTest, AResultsFileNamedCompareIsReachedAsDotSlashCompare) {
    WriteFile("compare", Rows({1, 2, 3}));
    const ToolRun run = RunTool({"./compare", "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A single input has no "==" heading, so the output begins with the row count.
    EXPECT_EQ(run.out.rfind("rows                3\n", 0), 0u) << run.out;
}

TEST(Labels, NameTheRunsInEveryOutput) {
    TempDir dir;
    WriteFile("a.txt", Rows({1, 2, 3}));
    // The same file twice: only the labels can tell the two blocks apart.
    const ToolRun run = RunTool({"a.txt", "a.txt", "--label", "first run", "--label", "second", "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("== first run\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\n== second\n"), std::string::npos) << run.out;
    mkdir("sub", 0755);
    WriteFile("sub/run.txt", Rows({1, 2}));
    const ToolRun table = RunTool({"sub/run.txt", "--table-csv", "-"});
    // Takes the eight characters after the header's newline, the length of "run.txt,", so a name
    // that kept "sub/" would differ at its first character.
    EXPECT_EQ(table.out.substr(table.out.find('\n') + 1, 8), "run.txt,");  // the folder left out
}

}  // namespace
