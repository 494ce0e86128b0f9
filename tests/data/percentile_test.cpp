/*
 * Checks percentiles first against values worked by hand, then the names, labels and lists that go
 * with them, and last against NumPy. For the NumPy test, PeerCases builds the inputs, Numbers
 * writes each case as two lines of text, and the Python script answers with one line per case. The
 * test reads those lines back in the same order and compares them by position. The order of
 * methods and figures in the script and in the test must therefore change together.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/error_stats.h"
#include "data/metric_set.h"
#include "data/percentile.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using M = PercentileMethod;

struct MethodCase {
    std::vector<double> values;
    // A fraction from 0 to 1, not a percent; the table also goes outside that range to pin the
    // clamping.
    double p;
    double linear, hazen, invertedCdf;
};

// GoogleTest finds this by argument type, so a failing case shows its numbers and not raw bytes.
void PrintTo(const MethodCase& c, std::ostream* out) {
    *out << "p " << c.p << " of";
    for (double v : c.values) *out << " " << v;
}

class PercentileMethods : public ::testing::TestWithParam<MethodCase> {};

// For {7, 1, 4, 2} at p 0.75 the sorted values are 1, 2, 4, 7. Linear has h = 2.25, so 4 + 0.25 *
// (7 - 4) = 4.75; hazen has h = 2.5, so 5.5; inverted-cdf takes the 3rd value, 4. The unsorted
// case shows that callers need not sort first.
TEST_P(PercentileMethods, GiveTheHandWorkedValues) {
    const MethodCase& c = GetParam();
    EXPECT_DOUBLE_EQ(Percentile(c.values, c.p, M::Linear), c.linear);
    EXPECT_DOUBLE_EQ(Percentile(c.values, c.p, M::Hazen), c.hazen);
    EXPECT_DOUBLE_EQ(Percentile(c.values, c.p, M::InvertedCdf), c.invertedCdf);
}

// linear: h = (n - 1) p; hazen: h = n p - 0.5, clamped; inverted-cdf: the
// ceil(n p)-th smallest (at least the first). {1, 2, 4, 7} is the README's example.
INSTANTIATE_TEST_SUITE_P(
    Table, PercentileMethods,
    ::testing::Values(MethodCase{{7, 1, 4, 2}, 0.75, 4.75, 5.5, 4},  // h 2.25 | h 2.5 | 3rd
                      MethodCase{{1, 2, 4, 7}, 0.5, 3, 3, 2},        // h 1.5 | h 1.5 | 2nd
                      MethodCase{{1, 2, 4, 7}, 0.1, 1.3, 1, 1},      // h 0.3 | h -0.1: first | 1st
                      MethodCase{{1, 2, 4, 7}, 0.9, 6.1, 7, 7},      // h 2.7 | h 3.1: last | 4th
                      MethodCase{{1, 2, 4, 7}, 0.95, 6.55, 7, 7},    // h 2.85 | h 3.3: last | 4th
                      MethodCase{{1, 2, 4, 7}, 0.25, 1.75, 1.5, 1},  // h 0.75 | h 0.5 | 1st: ceil 1 exactly
                      MethodCase{{1, 2, 4, 7}, 0.0, 1, 1, 1}, MethodCase{{1, 2, 4, 7}, 1.0, 7, 7, 7},
                      MethodCase{{5}, 0.0, 5, 5, 5}, MethodCase{{5}, 0.5, 5, 5, 5}, MethodCase{{5}, 1.0, 5, 5, 5},
                      MethodCase{{3, 3, 3, 100}, 0.9, 70.9, 100, 100},  // ties: h 2.7 | h 3.1 | 4th
                      MethodCase{{10, 20}, 0.5, 15, 15, 10},            // h 0.5 | h 0.5 | 1st
                      MethodCase{{1, 2, 3, 4, 5}, 0.6, 3.4, 3.5, 3},    // h 2.4 | h 2.5 | 3rd
                      MethodCase{{2, 2}, -1, 2, 2, 2}, MethodCase{{1, 9}, 2, 9, 9, 9}));  // p clamped

// Can share its suite name with the table above because those tests run under the prefix Table/. A
// new method has to be added to this loop by hand.
TEST(PercentileMethods, NamesRoundTrip) {
    for (M method : {M::Linear, M::Hazen, M::InvertedCdf})
        EXPECT_EQ(MethodFromName(MethodName(method)), method) << MethodName(method);
    EXPECT_STREQ(MethodName(M::InvertedCdf), "inverted-cdf");
    // Near misses in case, separator and trailing space: a name must match exactly.
    for (const char* wrong : {"", "Linear", "inverted_cdf", "type7", "hazen "})
        EXPECT_FALSE(MethodFromName(wrong).has_value()) << wrong;
}

TEST(PercentileLabel, IsTheShortestDecimalOfThePercent) {
    // The argument is a percent, not a fraction. 99.999 must not round up to p100, and 50.0 must
    // not keep its zero.
    const std::pair<double, const char*> cases[] = {{75, "p75"},      {99.5, "p99.5"}, {0, "p0"},
                                                    {100, "p100"},    {12.25, "p12.25"}, {0.1, "p0.1"},
                                                    {99.999, "p99.999"}, {50.0, "p50"},  {0.0001, "p0.0001"}};
    for (const auto& [percent, label] : cases) EXPECT_EQ(PercentileLabel(percent), label) << percent;
}

TEST(ParsePercentiles, TakesAListOfPercentsInOrder) {
    std::string error;
    // The order of the list is kept, not sorted, and spelling is lost: 007 becomes 7 and 12.50
    // becomes 12.5.
    const auto percents = ParsePercentiles("50,75,90,95,99.5,0,100,007,12.50", error);
    ASSERT_TRUE(percents.has_value()) << error;
    EXPECT_EQ(*percents, (std::vector<double>{50, 75, 90, 95, 99.5, 0, 100, 7, 12.5}));
}

TEST(ParsePercentiles, RefusesWhatIsNoPercentWithAReason) {
    // The form is stricter than ParseNumber's, which takes +0.5, 5. and .5. Duplicates are found
    // by value and not by text, so 75 and 75.0 clash. Each reason is only a part of the message.
    const std::pair<const char*, const char*> cases[] = {
        {"", "an empty item"},           {"50,,90", "an empty item"},       {"50,", "an empty item"},
        {"100.5", "'100.5' is not"},     {"-5", "'-5' is not"},             {"+5", "'+5' is not"},
        {"1e1", "'1e1' is not"},         {"5.", "'5.' is not"},             {".5", "'.5' is not"},
        {"50 ,90", "'50 ' is not"},      {"abc", "'abc' is not"},           {"nan", "'nan' is not"},
        {"75,75.0", "p75 a second time"}, {"99.5,99.50", "p99.5 a second time"}};
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(ParsePercentiles(text, error).has_value()) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    }
}

// ---- Against NumPy -------------------------------------------------------

struct PeerCase {
    std::vector<double> values;
    // From 0 to 100, as np.percentile takes them; the test divides by 100 for ErrorSample.
    std::vector<double> percents;
};

// The fixed seed repeats the same values on every run with one standard library, but the
// distributions may differ between libraries, so no expected value may be written down for them.
// The heavy tail has its median at scale, which must be above 0 for the logarithm.
std::vector<double> Draw(std::size_t n, std::uint64_t seed, double scale, bool heavyTail) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(0, scale);
    std::lognormal_distribution<double> lognormal(std::log(scale), 1.0);
    std::vector<double> values(n);
    for (double& v : values) v = heavyTail ? lognormal(random) : uniform(random);
    return values;
}

std::vector<double> Ties(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<double> values(n);
    for (double& v : values) v = double(random() % 4);  // 0, 1, 2, 3: many equal values
    return values;
}

// The percents where the methods change: k / n and (k - 0.5) / n, and fixed
// ones from 0 to 100.
std::vector<double> PercentsFor(std::size_t n) {
    std::vector<double> percents = {0,  100, 0.5, 1,  5,  10, 12.5, 20, 25, 30, 33.3,
                                    40, 50,  60,  66.7, 70, 75, 80,   90, 95, 99, 99.5, 99.9};
    // Stops at 12 so that the input of 1000 values adds 24 percents and not 2000, and at n so that
    // none exceeds 100. For n = 4, k = 1 adds 25, where n p is exactly 1, and 12.5, where hazen's
    // h is exactly 0.
    for (std::size_t k = 1; k <= std::min<std::size_t>(n, 12); ++k) {
        percents.push_back(100.0 * double(k) / double(n));
        percents.push_back(100.0 * (double(k) - 0.5) / double(n));
    }
    return percents;
}

// Covers one value, pairs, ties, very large and very small scales and long tails. No value is
// negative, so the largest value is a fair scale for the rounding of the other figures.
std::vector<PeerCase> PeerCases() {
    std::vector<std::vector<double>> inputs = {
        {5}, {3, 1}, {2, 2}, {0, 10, 20}, {7, 7, 1}, {1, 2, 4, 7}, {0, 0, 0, 5}, std::vector<double>(10, 0.1),
        Ties(12, 1), Ties(37, 2), Draw(7, 3, 50, false), Draw(10, 4, 50, false), Draw(16, 5, 50, false),
        Draw(33, 6, 3, true), Draw(101, 7, 3, true), Draw(1000, 8, 500, false), Draw(20, 9, 1e9, false),
        Draw(20, 10, 1e-9, false)};
    std::vector<double> pixels;  // distances between integer points, as results rows give them
    std::mt19937_64 random(11);
    // The compiler chooses which of the four draws reaches which argument. Nothing depends on it,
    // since NumPy gets the finished distances.
    for (int i = 0; i < 64; ++i)
        pixels.push_back(PointDistance(int(random() % 700), int(random() % 700), int(random() % 700),
                                       int(random() % 700)));
    inputs.push_back(pixels);
    std::vector<PeerCase> cases;
    for (auto& values : inputs) cases.push_back({values, PercentsFor(values.size())});
    return cases;
}

// Run by Debian's own python3, the one python3-numpy installs for.
constexpr const char* kPython = "/usr/bin/python3";
// Reads pairs of lines, percents before values; the end of the range skips the empty piece after
// the last line end. Each output line holds all linear percentiles, then hazen, then inverted_cdf,
// then mean, rmse, std, std1, min and max. A single value gets std1 0, as dividing by n - 1 would
// divide by zero.
constexpr const char* kPeerScript = R"(
import math, sys
import numpy as np
lines = open(sys.argv[1]).read().split("\n")
for i in range(0, len(lines) - 1, 2):
    q = [float(t) for t in lines[i].split()]
    v = np.array([float(t) for t in lines[i + 1].split()])
    ps = [x for m in ("linear", "hazen", "inverted_cdf") for x in np.percentile(v, q, method=m)]
    figures = [v.mean(), math.sqrt(np.mean(v * v)), v.std(), v.std(ddof=1) if len(v) > 1 else 0.0, v.min(), v.max()]
    print(" ".join(repr(float(x)) for x in ps + figures))
)";

std::string Numbers(const std::vector<double>& values) {
    std::string text;
    char number[40];
    for (double v : values) {
        // 17 significant digits bring any double back unchanged, so both sides work on identical
        // inputs. The longest such number and its space take 25 characters, well within the
        // buffer.
        std::snprintf(number, sizeof number, "%.17g ", v);
        text += number;
    }
    return text + "\n";
}

std::vector<double> ParseNumbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> values;
    // strtod also reads nan and inf, so such an answer from NumPy stays in its place and fails the
    // comparison there.
    for (std::string word; in >> word;) values.push_back(std::strtod(word.c_str(), nullptr));
    return values;
}

double RelativeDifference(double ours, double peer, double scale) {
    // Without this, two zeros with scale 0 would give 0 / 0, a NaN that fails every limit.
    if (ours == peer) return 0;
    // The scale keeps tiny results from looking far apart: 0 against 1e-17 differs by 1 on its
    // own, but by 1e-16 when the largest value is 0.1.
    return std::abs(ours - peer) / std::max({std::abs(ours), std::abs(peer), scale});
}

TEST(PercentileAgainstNumPy, EveryMethodAndFigureAgreesTo1e12) {
    const std::vector<PeerCase> cases = PeerCases();
    TempDir dir;
    std::string input;
    for (const PeerCase& c : cases) input += Numbers(c.percents) + Numbers(c.values);
    WriteFile("cases.txt", input);
    const ProgramRun run = RunProgram({kPython, "-c", kPeerScript, dir.File("cases.txt")}, {}, 120);
    ASSERT_TRUE(run.started && run.exitCode == 0)
        << "NumPy is needed (tools/deps.sh test installs python3-numpy): " << run.err;

    std::istringstream peer(run.out);
    double worstPercentile = 0, worstFigure = 0;
    std::size_t compared = 0;
    for (const PeerCase& c : cases) {
        std::string line;
        ASSERT_TRUE(std::getline(peer, line));
        const std::vector<double> expected = ParseNumbers(line);
        const std::size_t q = c.percents.size();
        // Three methods for q percents, then six figures. One value has 23 fixed percents and 2 of
        // its own, so 3 * 25 + 6 = 81 numbers. This must hold before the indexing below.
        ASSERT_EQ(expected.size(), 3 * q + 6);
        const ErrorSample sample(c.values);
        // Walks through the whole line across both loops, so each comparison must advance it
        // exactly once.
        std::size_t at = 0;
        for (M method : {M::Linear, M::Hazen, M::InvertedCdf}) {
            for (double percent : c.percents) {
                const double ours = sample.Percentile(percent / 100, method);
                // Scale 0 makes this purely relative, stricter than for the figures below.
                const double difference = RelativeDifference(ours, expected[at++], 0);
                worstPercentile = std::max(worstPercentile, difference);
                ++compared;
                EXPECT_LE(difference, 1e-12) << MethodName(method) << " p" << percent << " of " << Numbers(c.values)
                                             << " ours " << ours << " NumPy " << expected[at - 1];
            }
        }
        // Sums round differently (NumPy adds pairwise): relative to the largest value.
        const double ours[] = {sample.Mean(), sample.Rmse(), sample.Std(), sample.Std1(), sample.Min(), sample.Max()};
        for (double figure : ours) {
            const double difference = RelativeDifference(figure, expected[at++], sample.Max());
            worstFigure = std::max(worstFigure, difference);
            // The index has already moved on, so this counts from 1 for the mean to 6 for the
            // maximum.
            EXPECT_LE(difference, 1e-12) << "figure " << at - 3 * q << " of " << Numbers(c.values);
        }
    }
    std::printf("NumPy peer: %zu inputs, %zu percentiles; largest relative difference %.3g (percentiles), "
                "%.3g (mean, rmse, std, std1, min, max)\n",
                cases.size(), compared, worstPercentile, worstFigure);
}

}  // namespace
