// The tests between runs against SciPy 1.10 with its default arguments, on
// generated cases on both sides of every exact/approximate switch: ties,
// zeros, one row to 1023 rows.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/random_stream.h"
#include "data/rank_tests.h"
#include "support/python_peer.h"
#include "support/temp_dir.h"
#include "support/uniform.h"

namespace {

// In a paired case x[i] and y[i] belong to the same row and the sizes are equal; in a two-sample
// case the sizes may differ and the order means nothing.
struct Pair {
    std::string name;
    std::vector<double> x, y;
};

// Paired cases: y is x moved by a difference of the kind named.
std::vector<Pair> PairedCases() {
    // A fixed seed, so a failing case can be met again by its name.
    RandomStream random(7);
    std::vector<Pair> cases;
    // 49, 50 and 51 stand around the size where Wilcoxon stops being exact, 8 and 9 around that of
    // Mann-Whitney. With seven kinds for each of the 13 sizes this makes 91 cases.
    const std::size_t sizes[] = {1, 2, 3, 5, 8, 9, 10, 25, 49, 50, 51, 100, 1023};
    const char* kinds[] = {"continuous", "ties-no-zero", "ties-and-zeros", "some-zeros", "all-zeros", "one-sided",
                           "shifted"};
    for (std::size_t n : sizes)
        for (const char* kind : kinds) {
            Pair pair{std::string(kind) + "-" + std::to_string(n), {}, {}};
            const std::string k = kind;
            for (std::size_t i = 0; i < n; ++i) {
                // The two kinds whose names start with "ties" take whole numbers for x, so x - y
                // gives back the whole difference d without rounding and equal differences stay
                // equal.
                const double x = k.find("ties") == 0 ? double(random.Below(6)) : 20 * Uniform(random);
                // The default for the kinds "continuous" and "some-zeros"; the lines below replace
                // it or, for "shifted", add to it.
                double d = Uniform(random) - 0.5;
                if (k == "ties-no-zero") d = double(random.Below(3) + 1) * (random.Below(2) ? 1 : -1);
                if (k == "ties-and-zeros") d = double(random.Below(5)) - 2;
                if (k == "some-zeros" && random.Below(8) == 0) d = 0;
                if (k == "all-zeros") d = 0;
                if (k == "one-sided") d = 0.01 + Uniform(random);
                if (k == "shifted") d += 0.15;
                pair.x.push_back(x);
                // Subtracting keeps the sign: the tests look at x - y, so a positive d means x is
                // the larger.
                pair.y.push_back(x - d);
            }
            cases.push_back(pair);
        }
    return cases;
}

// Two samples of any sizes, with and without ties; beyond 10 000 values on a
// side (ks_2samp's asymptotic p) with shifts that put D in each of the
// distribution's ways.
std::vector<Pair> TwoSampleCases() {
    RandomStream random(11);
    std::vector<Pair> cases;
    struct Sizes {
        std::size_t n1, n2;
        double shift;
    };
    // 10000 and 10001 lie on either side of the Kolmogorov-Smirnov switch, which looks at the
    // larger sample alone: 10001 against 9 is already approximate. Each size is used with and
    // without ties, 46 cases in all.
    const Sizes sizes[] = {{1, 1, 0.4},    {1, 5, 0.4},       {3, 8, 0.4},         {8, 9, 0.4},
                           {8, 100, 0.4},  {9, 9, 0.4},       {9, 10, 0.4},        {30, 47, 0.4},
                           {47, 30, 0.4},  {100, 1023, 0.4},  {1023, 1000, 0.4},   {1023, 1023, 0.4},
                           {2, 1023, 0.4}, {500, 500, 0.4},   {10000, 9000, 0.03}, {10001, 9000, 0.03},
                           {10001, 9, 0},  {10001, 60, 0.3},  {12000, 140, 0.25},  {10001, 10001, 0},
                           {10001, 10001, 0.1}, {20000, 15000, 0.06}, {15000, 20000, 0.002}};
    for (const auto& [n1, n2, shift] : sizes)
        for (bool ties : {false, true}) {
            Pair pair{std::to_string(n1) + "x" + std::to_string(n2) + (ties ? "-ties" : ""), {}, {}};
            for (std::size_t i = 0; i < n1; ++i) pair.x.push_back(ties ? double(random.Below(7)) : 3 * Uniform(random));
            // With ties the shift is not used; the extra 0 or 1 moves y up instead and keeps the
            // values whole.
            for (std::size_t i = 0; i < n2; ++i)
                pair.y.push_back(ties ? double(random.Below(7) + random.Below(2)) : 3 * Uniform(random) + shift);
            cases.push_back(pair);
        }
    return cases;
}

// Reads three lines a case (the kind, x, y) and prints one line of results in the same order. A
// paired case gives nine fields: Wilcoxon, sign test, rank-biserial, Mann-Whitney,
// Kolmogorov-Smirnov, with two fields for each but the rank-biserial. An unpaired case gives only
// the last four. The sign statistic is the share of nonzero differences where x is below y. A test
// that SciPy refuses prints "none" in its fields, and %r keeps every digit of a double.
constexpr const char* kPeer = R"(
import sys, warnings
import numpy as np
from scipy import stats
warnings.simplefilter("ignore")
lines = open(sys.argv[1]).read().split("\n")
def run(f):
    try:
        r = f()
        return "%r %r" % (float(r[0]), float(r[1]))
    except (ValueError, ZeroDivisionError):
        return "none none"
for i in range(0, len(lines) - 1, 3):
    paired = lines[i] == "paired"
    x = np.array([float(t) for t in lines[i + 1].split()])
    y = np.array([float(t) for t in lines[i + 2].split()])
    out = []
    if paired:
        out.append(run(lambda: stats.wilcoxon(x, y)))
        d = x - y
        k, n = int(np.sum(d < 0)), int(np.sum(d != 0))
        out.append(run(lambda: (k / n, stats.binomtest(k, n).pvalue)))
        nz = d[d != 0]
        r = stats.rankdata(np.abs(nz))
        out.append("%r" % float((r[nz > 0].sum() - r[nz < 0].sum()) / r.sum()) if len(nz) else "none")
    out.append(run(lambda: stats.mannwhitneyu(x, y)))
    out.append(run(lambda: stats.ks_2samp(x, y)))
    print(" ".join(out))
)";

struct Compared {
    // The largest difference over all the checks, kept for the summary printed at the end.
    double worst = 0;
    // NaN for p means the peer printed "none", and then our side has to give no result either. The
    // ASSERT leaves only this function, so the remaining cases are still compared.
    void Check(std::optional<TestResult> ours, double statistic, double p, const std::string& what) {
        if (std::isnan(p)) {
            EXPECT_FALSE(ours.has_value()) << what << ": SciPy refuses it";
            return;
        }
        ASSERT_TRUE(ours.has_value()) << what;
        for (auto [mine, theirs] : {std::pair{ours->statistic, statistic}, std::pair{ours->p, p}}) {
            const double difference = RelativeDifference(mine, theirs, 1e-300);
            worst = std::max(worst, difference);
            EXPECT_LE(difference, 1e-9) << what << ": ours " << mine << " SciPy " << theirs;
        }
    }
};

TEST(RankTestsAgainstSciPy, EveryStatisticAndPValueAgreesTo1e9) {
    TempDir dir;
    const std::vector<Pair> paired = PairedCases(), unpaired = TwoSampleCases();
    std::string input;
    for (const Pair& c : paired) input += "paired\n" + NumberLine(c.x) + NumberLine(c.y);
    for (const Pair& c : unpaired) input += "unpaired\n" + NumberLine(c.x) + NumberLine(c.y);
    // One Python process serves all the cases, since starting it and loading SciPy for each would
    // be slow.
    const std::vector<std::string> lines = RunPythonPeer(kPeer, input);
    // Results are matched to cases by position alone, so a missing line would set every later case
    // against the wrong answer.
    ASSERT_EQ(lines.size(), paired.size() + unpaired.size());
    Compared compared;
    std::size_t exactWilcoxon = 0, exactMannWhitney = 0, exactKolmogorov = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool isPaired = i < paired.size();
        const Pair& c = isPaired ? paired[i] : unpaired[i - paired.size()];
        const std::vector<double> peer = ParseNumberLine(lines[i]);
        // Where the Mann-Whitney fields start: 0 in an unpaired line, 5 after the paired tests.
        std::size_t at = 0;
        if (isPaired) {
            const auto wilcoxon = Wilcoxon(c.x, c.y);
            // Counts the exact results, so the summary shows how far the cases reached both ways
            // of computing p.
            exactWilcoxon += wilcoxon && wilcoxon->exact;
            compared.Check(wilcoxon, peer[0], peer[1], "wilcoxon " + c.name);
            compared.Check(SignTest(c.x, c.y), peer[2], peer[3], "sign " + c.name);
            const auto biserial = RankBiserial(c.x, c.y);
            // The coefficient lies between -1 and 1, so the 99 put in for a missing value fails
            // the comparison below.
            if (std::isnan(peer[4]))
                EXPECT_FALSE(biserial.has_value()) << c.name;
            else
                EXPECT_NEAR(biserial.value_or(99), peer[4], 1e-12) << "rank-biserial " << c.name;
            at = 5;
        }
        const auto mannWhitney = MannWhitneyU(c.x, c.y);
        exactMannWhitney += mannWhitney && mannWhitney->exact;
        compared.Check(mannWhitney, peer[at], peer[at + 1], "mannwhitneyu " + c.name);
        const auto kolmogorov = KolmogorovSmirnov(c.x, c.y);
        exactKolmogorov += kolmogorov && kolmogorov->exact;
        EXPECT_EQ(kolmogorov->exact, std::max(c.x.size(), c.y.size()) <= 10000) << c.name;
        compared.Check(kolmogorov, peer[at + 2], peer[at + 3], "ks_2samp " + c.name);
    }
    std::printf("SciPy peer: %zu paired and %zu two-sample cases (%zu exact Wilcoxon, %zu exact Mann-Whitney, "
                "%zu exact Kolmogorov-Smirnov); largest relative difference %.3g\n",
                paired.size(), unpaired.size(), exactWilcoxon, exactMannWhitney, exactKolmogorov, compared.worst);
}

TEST(RankTests, SwitchBetweenExactAndApproximateWhereSciPyDoes) {
    const std::vector<double> fifty(50, 1.0), fiftyOne(51, 1.0);
    std::vector<double> up50(50), up51(51);
    // The ternary writes up51 only at i = 50, giving 51.5; the next loop fills its first 50
    // values. Against ones, the differences are 0.5, 1.5, 2.5 and so on, with no ties and no
    // zeros, so only the size decides.
    for (std::size_t i = 0; i < 51; ++i) (i < 50 ? up50[i] : up51[i]) = 1.5 + double(i);
    for (std::size_t i = 0; i < 50; ++i) up51[i] = 1.5 + double(i);
    EXPECT_TRUE(Wilcoxon(up50, fifty)->exact);
    EXPECT_FALSE(Wilcoxon(up51, fiftyOne)->exact);
    std::vector<double> withZero = up50;
    // 49 nonzero differences are left, below the limit of 50, so it is the zero itself that ends
    // the exact way.
    withZero[3] = 1.0;  // one zero difference
    EXPECT_FALSE(Wilcoxon(withZero, fifty)->exact);
    EXPECT_TRUE(Wilcoxon({2, 3, 3, 4}, {1, 1, 1, 1})->exact);  // ties keep it exact
    EXPECT_FALSE(Wilcoxon({1, 1}, {1, 1}).has_value());       // every difference zero

    // One sample of at most 8 values is enough for the exact way when nothing is tied; 9 against
    // 10 has none. The halves in the longer sample keep it free of ties with the whole numbers.
    const std::vector<double> eight = {1, 2, 3, 4, 5, 6, 7, 8}, nine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<double> many = {10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5, 17.5, 18.5, 19.5};
    EXPECT_TRUE(MannWhitneyU(eight, many)->exact);
    EXPECT_FALSE(MannWhitneyU(nine, many)->exact);
    EXPECT_FALSE(MannWhitneyU({1, 2, 3}, {3, 4, 5})->exact);  // a tie
    // An empty sample gives no result rather than a p-value, and so does a sign test whose
    // differences are all zero.
    EXPECT_FALSE(MannWhitneyU({}, {1}).has_value());
    EXPECT_FALSE(KolmogorovSmirnov({1}, {}).has_value());
    EXPECT_FALSE(SignTest({1, 2}, {1, 2}).has_value());
}

// The smallest of n p-values is multiplied by n, the next by n - 1 and so on; each result is at
// least the one before it and at most 1, and goes back to the place of its own p-value.
TEST(HolmAdjusted, IsTheStepDownOfItsDefinition) {
    struct Case {
        std::vector<double> p, expected;
    };
    // In the last case 0.2 * 2 = 0.4 comes first and 0.2 * 1 = 0.2 is raised to it, so equal
    // p-values stay equal.
    const Case cases[] = {
        // Sorted 0.01, 0.02, 0.04, 0.3 times 4, 3, 2, 1; given in another order.
        {{0.04, 0.3, 0.01, 0.02}, {0.08, 0.3, 0.04, 0.06}},
        // 0.012 * 2 = 0.024 is held up to 0.01 * 3 = 0.03 by the running maximum.
        {{0.01, 0.012, 0.5}, {0.03, 0.03, 0.5}},
        {{0.5, 0.9}, {1, 1}},  // capped at 1
        {{0.25}, {0.25}},
        {{0.2, 0.2}, {0.4, 0.4}},  // equal p-values
    };
    for (const Case& c : cases) {
        const std::vector<double> adjusted = HolmAdjusted(c.p);
        ASSERT_EQ(adjusted.size(), c.expected.size());
        // The products are rounded, so a few units in the last place are allowed.
        for (std::size_t i = 0; i < adjusted.size(); ++i) EXPECT_DOUBLE_EQ(adjusted[i], c.expected[i]) << i;
    }
}

}  // namespace
