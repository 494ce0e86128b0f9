// The metric set through quivale-plot: percentiles asked by the list and by
// the method, the extra figures of --stats-all, the JSON and the table, the
// figures against NumPy, and the README's figure table against the one in
// the code.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/metric_set.h"
#include "plot_cases.h"
#include "support/run_program.h"

namespace {

using Json = nlohmann::json;

// Errors 1, 2, 4 and 7: the worked example of the README.
const std::string kWorked = RowsOfErrors({1, 2, 4, 7});

// One run of the tool over the worked errors 1, 2, 4 and 7. The median and p75 members are whole
// output lines, padding and newline included, so a change of column width fails here as well as a
// wrong figure.
struct MethodCase {
    const char* name;
    const char* method;  // nullptr: the default
    const char* median;  // the lines
    const char* p75;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.name; }

class MethodTest : public ::testing::TestWithParam<MethodCase> {
protected:
    // Held for its lifetime: the files named relatively in the test lie in this folder, so it has
    // to exist before the first WriteFile.
    TempDir dir;
};

// linear: rank 3 * 0.75 = 2.25; hazen: rank 4 * 0.75 - 0.5 = 2.5;
// inverted-cdf: the ceil(4 * 0.75) = 3rd smallest.
TEST_P(MethodTest, GivesTheWorkedExample) {
    const MethodCase& c = GetParam();
    WriteFile("run.txt", kWorked);
    std::vector<std::string> args = {"run.txt", "--stats", "--percentiles", "75"};
    // With a null method the option is left out altogether, so the Default case fails if the
    // tool's own choice ever stops giving the figures of linear.
    if (c.method) args.insert(args.end(), {"--percentile-method", c.method});
    const ToolRun run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The whole output is compared, which also fixes the order: the percentile stands between rmse
    // and max. The mean is 14 / 4 = 3.5 and rmse is the root of (1 + 4 + 16 + 49) / 4 = 17.5.
    // Neither depends on the method; the median does.
    EXPECT_EQ(run.out, std::string("rows                4\n"
                                   "mean            3.500 px\n") +
                           c.median + "rmse            4.183 px\n" + c.p75 + "max             7.000 px\n");
}

// Ranks count from 0 for the interpolating methods: linear's 2.25 lies a quarter of the way from 4
// to 7, so 4 + 0.25 * 3 = 4.75, and hazen's 2.5 gives 5.5. For the median inverted-cdf takes the
// 2nd smallest, 2, because 4 * 0.5 is whole, where the others take the middle of 2 and 4.
INSTANTIATE_TEST_SUITE_P(Methods, MethodTest,
                         ::testing::Values(MethodCase{"Default", nullptr, "median          3.000 px\n", "p75             4.750 px\n"},
                                           MethodCase{"Linear", "linear", "median          3.000 px\n", "p75             4.750 px\n"},
                                           MethodCase{"Hazen", "hazen", "median          3.000 px\n", "p75             5.500 px\n"},
                                           MethodCase{"InvertedCdf", "inverted-cdf", "median          2.000 px\n",
                                                      "p75             4.000 px\n"},
                                           // rank 5 * 0.75 - 1 = 2.75; hazen by its type number
                                           MethodCase{"Weibull", "weibull", "median          3.000 px\n", "p75             6.250 px\n"},
                                           MethodCase{"TypeNumber", "5", "median          3.000 px\n", "p75             5.500 px\n"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The rank n p of the discontinuous methods is exact: p28 of 1 ... 25 is the
// 7th value (0.28 * 25 is 7.000000000000001 in binary), p7 of 1 ... 100 the 7th.
TEST(MendedRank, DiscontinuousMethodsTakeTheExactRank) {
    TempDir dir;
    struct Case {
        int n;
        const char *percent, *method, *line;
    };
    // A rank a hair above 7 would push the inverted CDF on to the 8th value and print 8. The
    // averaging method takes the mean of the 7th and 8th values only when the rank is exactly
    // whole, hence 7.5. Method 3 looks at 7 - 0.5 = 6.5 and takes the 7th.
    const Case cases[] = {{25, "28", "inverted-cdf", "p28             7.000 px\n"},
                          {100, "7", "inverted-cdf", "p7              7.000 px\n"},
                          {25, "28", "averaged-inverted-cdf", "p28             7.500 px\n"},
                          {25, "28", "3", "p28             7.000 px\n"}};
    for (const Case& c : cases) {
        std::vector<int> errors;
        // Written from largest to smallest, so the result depends on the tool's sorting: the 7th
        // row of 25 ... 1 holds 19, not 7.
        for (int i = c.n; i >= 1; --i) errors.push_back(i);
        WriteFile("run.txt", RowsOfErrors(errors));
        const ToolRun run = RunTool({"run.txt", "--stats", "--percentiles", c.percent, "--percentile-method", c.method});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Only the percentile's line is looked for, since the other figures differ with n.
        EXPECT_NE(run.out.find(c.line), std::string::npos) << c.method << " of " << c.n << ":\n" << run.out;
    }
}

class MetricsTest : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so the folder is there when run.txt is written.
    // Each test gets a new fixture and with it a fresh copy of the worked errors.
    void SetUp() override { WriteFile("run.txt", kWorked); }
    TempDir dir;
};

TEST_F(MetricsTest, PercentilesTakeThePlaceOfP90InTheOrderGiven) {
    // The list is deliberately unsorted and holds 50, which repeats the median: the lines must
    // keep the order given, and p50 gets a line of its own.
    const ToolRun run = RunTool({"run.txt", "--stats", "--percentiles", "99.5,50,0.25,100", "--pixels-per-metre", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // p99.5 has rank 3 * 0.995 = 2.985, so 4 + 0.985 * 3 = 6.955; p0.25 has rank 0.0075, just
    // above the smallest error. At 2 pixels per metre the second column is half of the first.
    EXPECT_EQ(run.out,
              "rows                4\n"
              "mean            3.500 px         1.750 m\n"
              "median          3.000 px         1.500 m\n"
              "rmse            4.183 px         2.092 m\n"
              "p99.5           6.955 px         3.478 m\n"
              "p50             3.000 px         1.500 m\n"
              "p0.25           1.008 px         0.504 m\n"
              "p100            7.000 px         3.500 m\n"
              "max             7.000 px         3.500 m\n");
}

// Deviations from 3.5: squares 6.25, 2.25, 0.25, 12.25, sum 21; ce95 at
// rank 2.85 by linear, beyond the last value (rank 3.3) by hazen. The table
// gives every digit: the shortest text that reads back as the same double.
// The standard's figures: iqr 4.75 - 1.75; mad the median of 2, 1, 1, 4; the
// rows "0 0 d 0" err along x only: bias (3.5, 0), cov_xx 21 / 3, the ellipse
// flat along x with a = sqrt(5.991 * 7).
TEST_F(MetricsTest, StatsAllAddsTheSpreadAndTheCircularErrors) {
    const ToolRun run = RunTool({"run.txt", "--stats", "--stats-all"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Cuts off the figures that are printed without --stats-all. The space in the search text
    // keeps it from matching std1. If the line is missing, substr throws and the test fails there.
    const std::string extra = run.out.substr(run.out.find("std "));
    // std divides the sum 21 by n = 4 and std1 by n - 1 = 3, before the root. mad is the middle of
    // the sorted deviations 1, 1, 2, 4, so 1.5. The units differ by figure: px2 for the
    // covariances and deg for the angle.
    EXPECT_EQ(extra,
              "std                2.291 px\n"
              "std1               2.646 px\n"
              "min                1.000 px\n"
              "ce50               3.000 px\n"
              "ce95               6.550 px\n"
              "iqr                3.000 px\n"
              "mad                1.500 px\n"
              "bias_x             3.500 px\n"
              "bias_y             0.000 px\n"
              "bias               3.500 px\n"
              "cov_xx             7.000 px2\n"
              "cov_xy             0.000 px2\n"
              "cov_yy             0.000 px2\n"
              "ell95_a            6.476 px\n"
              "ell95_b            0.000 px\n"
              "ell95_deg          0.000 deg\n");
    // Shows that the chosen method reaches the circular errors too, not just the percentiles asked
    // for: past the last value the largest error is taken, 7.
    const ToolRun hazen = RunTool({"run.txt", "--stats", "--stats-all", "--percentile-method", "hazen"});
    EXPECT_NE(hazen.out.find("ce95               7.000 px\n"), std::string::npos) << hazen.out;
}

TEST_F(MetricsTest, JsonHoldsEveryFigureInBothUnitsAndNullWhereThereIsNone) {
    const ToolRun run = RunTool({"run.txt", "--stats-json", "-", "--pixels-per-metre", "4", "--percentiles", "75"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // All of standard output is parsed as one document, so any stray line beside the JSON makes
    // this throw.
    const Json doc = Json::parse(run.out);
    EXPECT_EQ(doc["percentile_method"], "linear");
    EXPECT_EQ(doc["pixels_per_metre"], 4.0);
    ASSERT_EQ(doc["files"].size(), 1u);
    const Json& file = doc["files"][0];
    EXPECT_EQ(file["name"], "run.txt");
    EXPECT_TRUE(file["floor_penalty"].is_null());
    const Json& f = file["figures"];
    EXPECT_EQ(f["rows"], 4);
    EXPECT_EQ(f["p75"]["px"], 4.75);
    EXPECT_EQ(f["p75"]["m"], 4.75 / 4);
    // Compared exactly: the number in the text has to read back as the same double. For ce95 a few
    // units in the last place are allowed, as 0.95 has no exact binary form.
    EXPECT_EQ(f["std1"]["px"].get<double>(), std::sqrt(7.0));
    EXPECT_DOUBLE_EQ(f["ce95"]["px"].get<double>(), 6.55);
    // These need floors or a penalty, which the run does not have; their keys are still written,
    // with null. The json object is const here, and its operator[] requires the key to exist, so
    // add only keys that the tool writes in every case.
    for (const char* missing : {"floor_hit", "pen_mean", "pen_p75", "pen_ce95", "score_ipin", "score_mean_penalised"})
        EXPECT_TRUE(f[missing].is_null()) << missing;
    // Counting the keys makes a new figure fail here until the sum below is brought up to date.
    // The sum holds for a single percentile asked.
    std::vector<std::string> keys;
    for (auto it = f.begin(); it != f.end(); ++it) keys.push_back(it.key());
    // rows, ten figures, the standard's eleven, floor_hit, twelve penalised (iqr and mad too), two scores
    EXPECT_EQ(keys.size(), 1 + 10 + 11 + 1 + 12 + 2u);
    EXPECT_DOUBLE_EQ(f["cov_xx"]["px"].get<double>(), 7.0);
    // An area is divided by the square of the scale: 7 / 4^2 = 0.4375.
    EXPECT_DOUBLE_EQ(f["cov_xx"]["m"].get<double>(), 7.0 / 16);  // square metres
    EXPECT_EQ(f["ell95_deg"], 0.0);         // an angle: a bare number
}

TEST_F(MetricsTest, JsonWithoutScaleHasNullMetres) {
    // The exit code needs no check of its own: without a JSON document on standard output the
    // parse throws.
    const ToolRun run = RunTool({"run.txt", "--stats-json", "-"});
    const Json doc = Json::parse(run.out);
    EXPECT_TRUE(doc["pixels_per_metre"].is_null());
    EXPECT_EQ(doc["files"][0]["figures"]["mean"]["px"], 3.5);
    // The metre entry is kept with null rather than dropped, so a reader finds the same keys with
    // and without a scale.
    EXPECT_TRUE(doc["files"][0]["figures"]["mean"]["m"].is_null());
}

// Quotes, backslashes and control characters escaped, a byte that is no
// UTF-8 replaced; no rows: every figure but rows is null.
TEST_F(MetricsTest, JsonNamesAreEscapedAndEmptyFilesGiveNulls) {
    // The byte 0xFF occurs nowhere in valid UTF-8. The dot after it also ends the hex escape,
    // which would otherwise run on through any further hex digits.
    const std::string name = "a \"q\" \\ \t\xff.txt";
    // The row with -1 does not count, which leaves a file that has content but no rows.
    WriteFile(name, "-1 0 0 0\n");
    const ToolRun run = RunTool({name, "--stats-json", "out.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json doc = Json::parse(ReadFile("out.json"));
    // EF BF BD is U+FFFD, the replacement character. The parser itself rejects invalid UTF-8, so
    // the raw byte would already have failed the parse.
    EXPECT_EQ(doc["files"][0]["name"], "a \"q\" \\ \t\xEF\xBF\xBD.txt");
    EXPECT_EQ(doc["files"][0]["figures"]["rows"], 0);
    EXPECT_TRUE(doc["files"][0]["figures"]["median"].is_null());
}

TEST_F(MetricsTest, TableHasOneRowPerFileWithTheFiguresAsked) {
    // A name with a comma and quotes has to be quoted in CSV with its inner quotes doubled. Its
    // single error of 10 px is 5 m, and std1, which would divide by n - 1 = 0, is expected as 0.
    WriteFile("b, \"two\".txt", RowsOfErrors({10}));
    const ToolRun run = RunTool({"run.txt", "b, \"two\".txt", "--table-csv", "table.csv", "--stats-all",
                                 "--percentiles", "75", "--pixels-per-metre", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Without --stats nothing is printed; --stats-all then only widens the table.
    EXPECT_EQ(run.out, "");
    // With a scale the table is in metres alone: the mean is 3.5 / 2 = 1.75 and cov_xx is 7 / 2^2
    // = 1.75.
    EXPECT_EQ(ReadFile("table.csv"),
              "name,unit,rows,mean,median,rmse,p75,max,std,std1,min,ce50,ce95,iqr,mad,bias_x,bias_y,bias,cov_xx,cov_xy,"
              "cov_yy,ell95_a,ell95_b,ell95_deg\n"
              "run.txt,m,4,1.75,1.5,2.091650066335189,2.375,3.5,1.14564392373896,1.3228756555322954,0.5,1.5,3.275,1.5,"
              "0.75,1.75,0,1.75,1.75,0,0,3.2380646932139827,0,0\n"
              "\"b, \"\"two\"\".txt\",m,1,5,5,5,5,5,0,0,5,5,5,0,0,5,0,5,0,0,0,0,0,0\n");
}

class MetricUsageTest : public ::testing::TestWithParam<ToolFailure> {
protected:
    // The results file is valid, so a refusal can only come from the options or the output under
    // test.
    void SetUp() override { WriteFile("run.txt", kWorked); }
    TempDir dir;
};

TEST_P(MetricUsageTest, IsRefusedWithOneLine) { ExpectFailure(GetParam(), dir.Path()); }

// Exit code 2 stands for options refused, 1 for an output that cannot be made or written. 75 and
// 75.0 count as one percentile because values are compared, not text. Likewise f and ./f are found
// to be one file although neither exists yet. /dev/full opens normally and fails only on writing,
// so it reaches the write error rather than the create error.
INSTANTIATE_TEST_SUITE_P(
    Cases, MetricUsageTest,
    ::testing::Values(
        ToolFailure{"PercentileAbove100", {"run.txt", "--stats", "--percentiles", "50,101"}, 2, "--percentiles: '101'"},
        ToolFailure{"PercentileEmptyItem", {"run.txt", "--stats", "--percentiles", "50,,75"}, 2, "an empty item"},
        ToolFailure{"PercentileTwice", {"run.txt", "--stats", "--percentiles", "75,75.0"}, 2, "gives p75 a second time"},
        ToolFailure{"PercentileNegative", {"run.txt", "--stats", "--percentiles", "-5"}, 2, "--percentiles: '-5'"},
        ToolFailure{"PercentilesOptionTwice", {"run.txt", "--stats", "--percentiles", "5", "--percentiles", "6"}, 2,
                    "--percentiles given more than once"},
        ToolFailure{"UnknownMethod", {"run.txt", "--stats", "--percentile-method", "nearest"}, 2,
                    "--percentile-method: 'nearest' is none of inverted-cdf, averaged-inverted-cdf"},
        ToolFailure{"MetricOptionsAloneDoNothing", {"run.txt", "--stats-all", "--percentiles", "50"}, 2,
                    "nothing to do"},
        ToolFailure{"JsonIntoTheResults", {"run.txt", "--stats-json", "run.txt"}, 2, "never overwritten"},
        ToolFailure{"TableAndJsonInOneFile", {"run.txt", "--stats-json", "f", "--table-csv", "./f"}, 2,
                    "the JSON figures and the table cannot both go to 'f'"},
        ToolFailure{"JsonAndFiguresOnStandardOutput", {"run.txt", "--stats-json", "-", "--stats"}, 2,
                    "the JSON figures and the figures cannot both go to standard output"},
        ToolFailure{"JsonIntoMissingFolder", {"run.txt", "--stats-json", "none/f.json"}, 1,
                    "cannot create 'none/f.json': No such file or directory"},
        ToolFailure{"TableOnFullDevice", {"run.txt", "--table-csv", "/dev/full"}, 1,
                    "cannot write '/dev/full': No space left on device"}),
    CaseNamed());

// The same errors through the tool and through NumPy's percentile, for each
// method: a single row, two, three, ties, and a long random file, at the
// ends (p 0 and 100) and between.
constexpr const char* kPython = "/usr/bin/python3";
// NumPy's percentiles; types 1-3 by their definition in exact rationals,
// which NumPy misses where n p is whole in decimal but not in binary.
constexpr const char* kPeer = R"(
import json, math, sys
from fractions import Fraction as F
import numpy as np
method, percents = sys.argv[1], sys.argv[2].split(",")
def definition(x, percent, t):
    n = len(x)
    at = lambda k: F(x[min(max(k, 1), n) - 1])
    np_ = n * F(percent) / 100
    j = math.floor(np_)
    if t == 1: return at(j) if np_ == j else at(j + 1)
    if t == 2: return (at(j) + at(j + 1)) / 2 if np_ == j else at(j + 1)
    m = np_ - F(1, 2); j = math.floor(m)
    return at(j) if m == j and j % 2 == 0 else at(j + 1)
out = []
for path in sys.argv[3:]:
    rows = [[int(v) for v in line.split()] for line in open(path) if line.strip()]
    e = np.array([np.hypot(r[2] - r[0], r[3] - r[1]) for r in rows])
    t = {"inverted_cdf": 1, "averaged_inverted_cdf": 2, "closest_observation": 3}.get(method)
    if t: out.append([float(definition(sorted(e), p, t)) for p in percents])
    else: out.append([float(x) for x in np.percentile(e, [float(p) for p in percents], method=method)])
print(json.dumps(out))
)";

std::string NumPyName(std::string method) {
    // NumPy spells its method names with underscores. The string is taken by value, so the
    // caller's name stays as it is.
    std::replace(method.begin(), method.end(), '-', '_');
    return method;
}

std::string RandomRows(int n, unsigned seed) {
    std::string text;
    unsigned state = seed;
    // Unsigned arithmetic wraps by definition, so the overflow is harmless. The shift leaves at
    // most 65535, which fits an int, and the remainder is 0 to 399: no coordinate is negative, as
    // a row with -1 would not be counted.
    const auto next = [&] { return int((state = state * 1103515245u + 12345u) >> 16) % 400; };
    for (int i = 0; i < n; ++i) {
        const int x = next(), y = next();
        text += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(next()) + " " +
                std::to_string(next()) + "\n";
    }
    return text;
}

TEST(MetricsAgainstNumPy, EveryMethodGivesNumPysPercentiles) {
    TempDir dir;
    // This order is shared: the tool gets the files in it, the peer too, and index f below picks
    // the same file from both results.
    const std::vector<std::string> files = {"one.txt", "two.txt", "three.txt", "ties.txt", "long.txt"};
    WriteFile("one.txt", "0 0 3 4\n");
    WriteFile("two.txt", "0 0 3 4\n1 1 1 2\n");
    // Errors 9, 0 and the root of 98: one is zero and one is irrational, unlike the whole numbers
    // of the smaller files.
    WriteFile("three.txt", "0 0 0 9\n5 5 5 5\n2 2 9 9\n");
    WriteFile("ties.txt", RowsOfErrors({4, 4, 4, 1, 1, 9, 9, 9, 9, 2}));
    WriteFile("long.txt", RandomRows(1000, 7));
    // Kept as text and handed to both programs unchanged, since the peer builds exact fractions
    // from it: 33.3 is 333/10 there, not the nearest double.
    const std::string percents = "0,0.5,1,10,12.5,25,33.3,50,66.7,75,90,95,99,99.9,100";
    std::vector<double> asked;
    // Reading the last item meets the end of the text and ends the loop. A trailing comma would
    // give one more, empty item, on which stod throws.
    for (std::stringstream in(percents); in.good();) {
        std::string item;
        std::getline(in, item, ',');
        asked.push_back(std::stod(item));
    }
    for (const char* method : {"inverted-cdf", "averaged-inverted-cdf", "closest-observation",
                               "interpolated-inverted-cdf", "hazen", "weibull", "linear", "median-unbiased",
                               "normal-unbiased"}) {
        std::vector<std::string> args = files;
        args.insert(args.end(), {"--stats-json", "-", "--percentiles", percents, "--percentile-method", method});
        const ToolRun run = RunTool(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json ours = Json::parse(run.out);
        // The script reads the method from argv[1], the percents from argv[2] and the files from
        // argv[3] on, so this order has to match it.
        std::vector<std::string> peerArgs = {kPython, "-c", kPeer, NumPyName(method),
                                             percents};
        for (const std::string& f : files) peerArgs.push_back(dir.File(f));
        const ProgramRun peer = RunProgram(peerArgs, {}, 120);
        ASSERT_EQ(peer.exitCode, 0) << "NumPy is needed (tools/deps.sh test installs python3-numpy): " << peer.err;
        const Json expected = Json::parse(peer.out);
        for (std::size_t f = 0; f < files.size(); ++f)
            for (std::size_t i = 0; i < asked.size(); ++i) {
                char label[32];
                // %g drops trailing zeros, which gives the key as the tool writes it: p12.5, p100.
                // It keeps six significant digits, so a longer percentile in the list would look
                // up the wrong key.
                std::snprintf(label, sizeof label, "%g", asked[i]);
                const double value = ours["files"][f]["figures"][std::string("p") + label]["px"];
                const double want = expected[f][i];
                // Relative above 1 and absolute below: for an error of 500 the tolerance is 5e-10,
                // while p0 of three.txt is 0, where a purely relative one would allow no
                // difference at all.
                EXPECT_NEAR(value, want, 1e-12 * std::max(1.0, std::abs(want)))
                    << method << " p" << label << " of " << files[f];
            }
    }
}

// The README's table, line for line as the code's table gives it.
std::vector<std::string> FigureTableLines() {
    std::vector<std::string> lines = {
        "| figure (line label, JSON key, CSV column) | unit | penalised | definition | peer |", "|---|---|---|---|---|"};
    for (const FigureDefinition& d : kFigureTable) {
        // Indexed by the value of the unit's enum, so the names must stay in the enum's order, and
        // a new unit needs its name here before a figure uses it.
        const char* units[] = {"count", "distance", "fraction", "area", "angle"};
        const char* unit = units[int(d.unit)];
        // A figure that has no penalised form gets an empty cell, so every row keeps five columns.
        const std::string penalised = d.penalisable ? "`" + std::string(kPenalisedPrefix) + d.name + "`" : "";
        lines.push_back("| `" + std::string(d.name) + "` | " + unit + " | " + penalised + " | " + d.definition +
                        " | " + d.peer + " |");
    }
    return lines;
}

TEST(MetricsReadme, FigureTableIsTheCodesTable) {
    std::ifstream readme(QUIVALE_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "no README.md";
    std::vector<std::string> table;
    bool inside = false;
    for (std::string line; std::getline(readme, line);) {
        // rfind with position 0 tests for a prefix, so the rest of the marker's line may change
        // freely. If the opening marker is lost, the table stays empty and the comparison fails.
        if (line.rfind("<!-- figure table", 0) == 0) {
            inside = true;
        } else if (line.rfind("<!-- end of figure table", 0) == 0) {
            inside = false;
        } else if (inside && !line.empty()) {
            table.push_back(line);
        }
    }
    const std::vector<std::string> expected = FigureTableLines();
    // The message is built only when the comparison fails; it then holds the whole table, ready to
    // be pasted between the README's markers.
    EXPECT_EQ(table, expected) << "the README's figure table should read:\n" << [&] {
        std::string text;
        for (const std::string& line : expected) text += line + "\n";
        return text;
    }();
}

}  // namespace
