#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/error_stats.h"
#include "data/metric_set.h"
#include "data/percentile.h"
#include "support/python_peer.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using M = PercentileMethod;

struct MethodCase {
    std::vector<double> values;
    double percent;
    double linear, hazen, invertedCdf;
};

void PrintTo(const MethodCase& c, std::ostream* out) {
    *out << "p" << c.percent << " of";
    for (double v : c.values) *out << " " << v;
}

class PercentileMethods : public ::testing::TestWithParam<MethodCase> {};

TEST_P(PercentileMethods, GiveTheHandWorkedValues) {
    const MethodCase& c = GetParam();
    EXPECT_DOUBLE_EQ(Percentile(c.values, Percent(c.percent), M::Linear), c.linear);
    EXPECT_DOUBLE_EQ(Percentile(c.values, Percent(c.percent), M::Hazen), c.hazen);
    EXPECT_DOUBLE_EQ(Percentile(c.values, Percent(c.percent), M::InvertedCdf), c.invertedCdf);
}

// linear: h = (n - 1) p; hazen: h = n p - 0.5, clamped; inverted-cdf: the
// ceil(n p)-th smallest (at least the first). {1, 2, 4, 7} is the README's example.
INSTANTIATE_TEST_SUITE_P(
    Table, PercentileMethods,
    ::testing::Values(MethodCase{{7, 1, 4, 2}, 75, 4.75, 5.5, 4},  // h 2.25 | h 2.5 | 3rd
                      MethodCase{{1, 2, 4, 7}, 50, 3, 3, 2},        // h 1.5 | h 1.5 | 2nd
                      MethodCase{{1, 2, 4, 7}, 10, 1.3, 1, 1},      // h 0.3 | h -0.1: first | 1st
                      MethodCase{{1, 2, 4, 7}, 90, 6.1, 7, 7},      // h 2.7 | h 3.1: last | 4th
                      MethodCase{{1, 2, 4, 7}, 95, 6.55, 7, 7},     // h 2.85 | h 3.3: last | 4th
                      MethodCase{{1, 2, 4, 7}, 25, 1.75, 1.5, 1},   // h 0.75 | h 0.5 | 1st: ceil 1 exactly
                      MethodCase{{1, 2, 4, 7}, 0, 1, 1, 1}, MethodCase{{1, 2, 4, 7}, 100, 7, 7, 7},
                      MethodCase{{5}, 0, 5, 5, 5}, MethodCase{{5}, 50, 5, 5, 5}, MethodCase{{5}, 100, 5, 5, 5},
                      MethodCase{{3, 3, 3, 100}, 90, 70.9, 100, 100},  // ties: h 2.7 | h 3.1 | 4th
                      MethodCase{{10, 20}, 50, 15, 15, 10},            // h 0.5 | h 0.5 | 1st
                      MethodCase{{1, 2, 3, 4, 5}, 60, 3.4, 3.5, 3},    // h 2.4 | h 2.5 | 3rd
                      MethodCase{{2, 2}, -100, 2, 2, 2}, MethodCase{{1, 9}, 200, 9, 9, 9}));  // clamped

TEST(PercentileMethods, AreNamedByNameAndByTypeNumber) {
    const std::pair<const char*, M> names[] = {
        {"inverted-cdf", M::InvertedCdf},  {"averaged-inverted-cdf", M::AveragedInvertedCdf},
        {"closest-observation", M::ClosestObservation}, {"interpolated-inverted-cdf", M::InterpolatedInvertedCdf},
        {"hazen", M::Hazen},               {"weibull", M::Weibull},
        {"linear", M::Linear},             {"median-unbiased", M::MedianUnbiased},
        {"normal-unbiased", M::NormalUnbiased}};
    int type = 1;
    for (const auto& [name, method] : names) {
        EXPECT_EQ(MethodFromName(name), method) << name;
        EXPECT_STREQ(MethodName(method), name);
        EXPECT_EQ(MethodFromName(std::to_string(type++)), method) << name;
    }
    for (const char* wrong : {"", "0", "10", "07", "Linear", "inverted_cdf", "type7", "hazen ", "lower"})
        EXPECT_FALSE(MethodFromName(wrong).has_value()) << wrong;
}

TEST(Percent, HoldsTheShortestDecimalOfItsValue) {
    struct Case {
        double percent;
        std::uint64_t digits;
        int scale;
    };
    const Case cases[] = {{28, 28, 0},   {99.5, 995, 1}, {0.25, 25, 2}, {100, 100, 0}, {0, 0, 0},
                          {7, 7, 0},     {1e-20, 1, 20}, {12.5, 125, 1}, {-3, 0, 0},   {250, 100, 0},
                          {33.333333333333336, 33333333333333336, 15}};
    for (const Case& c : cases) {
        const Percent percent(c.percent);
        EXPECT_EQ(percent.Digits(), c.digits) << c.percent;
        EXPECT_EQ(percent.Scale(), c.scale) << c.percent;
    }
    const Percent tiny(1e-300);  // scaled down to what the ranks can hold
    EXPECT_LE(tiny.Scale(), 34);
}

// The mended ranks: n p is exact, so the discontinuous methods take the
// definition's order statistic where n p is whole (0.28 * 25 is 7.000000000000001
// in binary, and NumPy takes the 8th), and the closest observation takes the
// even one at a tie (NumPy takes the odd one).
struct RankCase {
    std::size_t n;
    double percent;
    M method;
    OrderStatistics expected;
};

TEST(PercentileRanks, NameTheOrderStatisticsOfTheDefinition) {
    constexpr std::size_t kHuge = std::size_t(1) << 40;
    constexpr std::size_t kMost = std::numeric_limits<std::size_t>::max();
    const RankCase cases[] = {
        {25, 28, M::InvertedCdf, {6, 6, 0}},             // ceil(7) = 7th
        {100, 7, M::InvertedCdf, {6, 6, 0}},             // ceil(7) = 7th
        {25, 28.5, M::InvertedCdf, {7, 7, 0}},           // ceil(7.125) = 8th
        {25, 0, M::InvertedCdf, {0, 0, 0}},              // ceil(0): the first
        {25, 28, M::AveragedInvertedCdf, {6, 7, 0.5}},   // n p = 7 whole: the 7th and 8th
        {25, 100, M::AveragedInvertedCdf, {24, 24, 0}},  // n p = 25: the last twice
        {4, 37.5, M::ClosestObservation, {1, 1, 0}},     // n p = 1.5: j = 1 odd, the 2nd
        {4, 62.5, M::ClosestObservation, {1, 1, 0}},     // n p = 2.5: j = 2 even, the 2nd
        {4, 63, M::ClosestObservation, {2, 2, 0}},       // n p = 2.52: the 3rd
        {4, 12.5, M::ClosestObservation, {0, 0, 0}},     // n p = 0.5: j = 0 even, clamped to the 1st
        {4, 75, M::Linear, {2, 3, 0.25}},                // h = 2.25
        {4, 75, M::Weibull, {2, 3, 0.75}},               // h = 5 * 0.75 - 1 = 2.75
        {4, 75, M::InterpolatedInvertedCdf, {2, 3, 0}},  // h = 4 * 0.75 - 1 = 2 exactly
        {4, 75, M::MedianUnbiased, {2, 3, 7.0 / 12}},    // h = (4 + 1/3) 0.75 + 1/3 - 1 = 2 + 7/12
        {4, 75, M::NormalUnbiased, {2, 3, 9.0 / 16}},    // h = 4.25 * 0.75 + 3/8 - 1 = 2 + 9/16
        {10, 99.5, M::Hazen, {9, 9, 0}},                 // h = 9.45 beyond the last
        {10, 1, M::Hazen, {0, 0, 0}},                    // h = -0.4 before the first
        {kHuge, 28, M::InvertedCdf, {307863255777, 307863255777, 0}},  // ceil(307863255777.28)
        {kMost, 100, M::Linear, {kMost - 1, kMost - 1, 0}},
        {kMost, 50, M::Linear, {kMost / 2, kMost / 2 + 1, 0}},  // h = (2^64 - 2) / 2 exactly
        {1, 50, M::Weibull, {0, 0, 0}},
    };
    for (const RankCase& c : cases) {
        const OrderStatistics at = PercentileRanks(c.n, Percent(c.percent), c.method);
        const std::string what = std::string(MethodName(c.method)) + " p" + std::to_string(c.percent) + " of " +
                                 std::to_string(c.n);
        EXPECT_EQ(at.lower, c.expected.lower) << what;
        EXPECT_EQ(at.upper, c.expected.upper) << what;
        EXPECT_DOUBLE_EQ(at.weight, c.expected.weight) << what;
    }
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

std::vector<double> OneTo(std::size_t n) {
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i) values[i] = double(n - i);  // n ... 1: given unsorted
    return values;
}

std::vector<PeerCase> PeerCases() {
    std::vector<std::vector<double>> inputs = {
        {5}, {3, 1}, {2, 2}, {0, 10, 20}, {7, 7, 1}, {1, 2, 4, 7}, {0, 0, 0, 5}, std::vector<double>(10, 0.1),
        Ties(12, 1), Ties(37, 2), Draw(7, 3, 50, false), Draw(10, 4, 50, false), Draw(16, 5, 50, false),
        Draw(33, 6, 3, true), Draw(101, 7, 3, true), Draw(1000, 8, 500, false), Draw(20, 9, 1e9, false),
        Draw(20, 10, 1e-9, false)};
    std::vector<double> pixels;  // distances between integer points, as results rows give them
    std::mt19937_64 random(11);
    for (int i = 0; i < 64; ++i)
        pixels.push_back(PointDistance(int(random() % 700), int(random() % 700), int(random() % 700),
                                       int(random() % 700)));
    inputs.push_back(pixels);
    std::vector<PeerCase> cases;
    for (auto& values : inputs) cases.push_back({values, PercentsFor(values.size())});
    // 1 ... n at every whole and half percent: where n p is whole in decimal
    // but not in binary (p28 of 25 values, p7 of 100).
    std::vector<double> everyHalf;
    for (int half = 0; half <= 200; ++half) everyHalf.push_back(half / 2.0);
    for (std::size_t n : {4, 8, 25, 100, 1023}) cases.push_back({OneTo(n), everyHalf});
    return cases;
}

constexpr M kAllMethods[] = {M::InvertedCdf, M::AveragedInvertedCdf, M::ClosestObservation,
                             M::InterpolatedInvertedCdf, M::Hazen, M::Weibull, M::Linear, M::MedianUnbiased,
                             M::NormalUnbiased};

// Run by Debian's own python3, the one python3-numpy installs for. Per case:
// NumPy's nine methods, then types 1-3 by their definition in exact rationals
// (the percent as the decimal it is written as), then six figures.
constexpr const char* kPeerScript = R"(
import math, sys
from fractions import Fraction as F
import numpy as np
METHODS = ("inverted_cdf", "averaged_inverted_cdf", "closest_observation", "interpolated_inverted_cdf",
           "hazen", "weibull", "linear", "median_unbiased", "normal_unbiased")
def definition(x, percent, t):
    n = len(x)
    at = lambda k: F(x[min(max(k, 1), n) - 1])  # x[1..n], clamped to the ends
    np_ = n * F(repr(percent)) / 100
    j = math.floor(np_)
    if t == 1: return at(j) if np_ == j else at(j + 1)
    if t == 2: return (at(j) + at(j + 1)) / 2 if np_ == j else at(j + 1)
    m = np_ - F(1, 2); j = math.floor(m)
    return at(j) if m == j and j % 2 == 0 else at(j + 1)
lines = open(sys.argv[1]).read().split("\n")
for i in range(0, len(lines) - 1, 2):
    q = [float(t) for t in lines[i].split()]
    v = np.array([float(t) for t in lines[i + 1].split()])
    ps = [x for m in METHODS for x in np.percentile(v, q, method=m)]
    x = sorted(float(t) for t in v)
    exact = [float(definition(x, p, t)) for t in (1, 2, 3) for p in q]
    figures = [v.mean(), math.sqrt(np.mean(v * v)), v.std(), v.std(ddof=1) if len(v) > 1 else 0.0, v.min(), v.max()]
    print(" ".join(repr(float(x)) for x in ps + exact + figures))
)";

// Types 4-9 against NumPy, 1-3 against their definition in exact
// rationals, each by the sorted sample and by selection from the values as
// given; where NumPy's types 1-3 differ from the definition, the line says how often.
TEST(PercentileAgainstNumPy, EveryMethodAndFigureAgreesTo1e12) {
    const std::vector<PeerCase> cases = PeerCases();
    TempDir dir;
    std::string input;
    for (const PeerCase& c : cases) input += NumberLine(c.percents) + NumberLine(c.values);
    WriteFile("cases.txt", input);
    const ProgramRun run = RunProgram({kPython, "-c", kPeerScript, dir.File("cases.txt")}, {}, 120);
    ASSERT_TRUE(run.started && run.exitCode == 0)
        << "NumPy is needed (tools/deps.sh test installs python3-numpy): " << run.err;

    std::istringstream peer(run.out);
    double worstPercentile = 0, worstFigure = 0;
    std::size_t compared = 0, numpyOffDefinition = 0;
    for (const PeerCase& c : cases) {
        std::string line;
        ASSERT_TRUE(std::getline(peer, line));
        const std::vector<double> expected = ParseNumberLine(line);
        const std::size_t q = c.percents.size();
        ASSERT_EQ(expected.size(), 12 * q + 6);
        const ErrorSample sample(c.values);
        for (std::size_t m = 0; m < 9; ++m) {
            for (std::size_t k = 0; k < q; ++k) {
                const Percent percent(c.percents[k]);
                const double numpy = expected[m * q + k];
                const double peerValue = m < 3 ? expected[(9 + m) * q + k] : numpy;
                if (m < 3 && numpy != peerValue) ++numpyOffDefinition;
                for (double ours : {sample.Percentile(percent, kAllMethods[m]),
                                    Percentile(c.values, percent, kAllMethods[m])}) {
                    // The exact rank's weight may differ from NumPy's rounded one in
                    // its last bits: relative to the largest value.
                    const double difference = RelativeDifference(ours, peerValue, m < 3 ? 0 : sample.Max());
                    worstPercentile = std::max(worstPercentile, difference);
                    ++compared;
                    EXPECT_LE(difference, m < 3 ? 1e-15 : 1e-12)
                        << MethodName(kAllMethods[m]) << " p" << c.percents[k] << " of " << NumberLine(c.values)
                        << " ours " << ours << (m < 3 ? " definition " : " NumPy ") << peerValue;
                }
            }
        }
        // Sums round differently (NumPy adds pairwise): relative to the largest value.
        const double ours[] = {sample.Mean(), sample.Rmse(), sample.Std(), sample.Std1(), sample.Min(), sample.Max()};
        std::size_t at = 12 * q;
        for (double figure : ours) {
            const double difference = RelativeDifference(figure, expected[at++], sample.Max());
            worstFigure = std::max(worstFigure, difference);
            EXPECT_LE(difference, 1e-12) << "figure " << at - 12 * q << " of " << NumberLine(c.values);
        }
    }
    std::printf("NumPy peer: %zu inputs, %zu percentiles; largest relative difference %.3g (percentiles), "
                "%.3g (mean, rmse, std, std1, min, max); NumPy's types 1-3 off their definition %zu times\n",
                cases.size(), compared, worstPercentile, worstFigure, numpyOffDefinition);
    EXPECT_GT(numpyOffDefinition, 0u) << "the cases no longer reach the ranks where binary n p is not exact";
}

}  // namespace
