// The exact sums of the error vectors against exact rationals (Python's
// fractions): every sum and figure is the exact value rounded once, the same
// in any order of the rows and from any split into parts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/random_stream.h"
#include "data/vector_sums.h"
#include "support/python_peer.h"
#include "support/temp_dir.h"
#include "support/uniform.h"

namespace {

struct Rows {
    std::string name;
    std::vector<double> dx, dy;
};

// Rows where a sum in doubles loses digits: a bias a million times the
// spread, values over 600 binades that cancel, subnormals, one row, two.
std::vector<Rows> Cases() {
    RandomStream random(5);
    std::vector<Rows> cases;
    Rows biased{"bias 1e6 times the spread", {}, {}};
    for (int i = 0; i < 5000; ++i) {
        biased.dx.push_back(1e3 + 1e-3 * (Uniform(random) - 0.5));
        biased.dy.push_back(-2e3 + 1e-3 * (Uniform(random) - 0.4) + 1e-4 * biased.dx.back());
    }
    cases.push_back(biased);
    Rows wide{"values over 600 binades that cancel", {}, {}};
    for (int i = 0; i < 300; ++i) {
        const double big = std::ldexp(Uniform(random) + 0.5, int(random.Below(400)) - 200);
        wide.dx.insert(wide.dx.end(), {big, -big, std::ldexp(Uniform(random), -300)});
        wide.dy.insert(wide.dy.end(), {1e100, -1e100, 3});
    }
    cases.push_back(wide);
    cases.push_back({"subnormals", {4.9e-324, 1e-310, -2e-320}, {0, 5e-324, 1e-308}});
    cases.push_back({"one row", {3}, {-4}});
    cases.push_back({"two rows", {0.1, 0.2}, {0.3, -0.3}});
    Rows ordinary{"1023 ordinary rows", {}, {}};
    for (int i = 0; i < 1023; ++i) {
        ordinary.dx.push_back(4 * (Uniform(random) - 0.5));
        ordinary.dy.push_back(0.7 * ordinary.dx.back() + Uniform(random));
    }
    cases.push_back(ordinary);
    return cases;
}

constexpr const char* kPeer = R"(
import sys
from fractions import Fraction as F
lines = open(sys.argv[1]).read().split("\n")
for i in range(0, len(lines) - 1, 2):
    dx = [F(float(t)) for t in lines[i].split()]
    dy = [F(float(t)) for t in lines[i + 1].split()]
    n = len(dx)
    sx, sy = sum(dx), sum(dy)
    out = [sx, sx / n, sy / n]
    for a, b, sa, sb in ((dx, dx, sx, sx), (dx, dy, sx, sy), (dy, dy, sy, sy)):
        out.append((n * sum(p * q for p, q in zip(a, b)) - sa * sb) / (n * (n - 1)) if n > 1 else F(0))
    print(" ".join(repr(float(v)) for v in out))
)";

VectorSums SumsOf(const Rows& rows, std::size_t from, std::size_t to) {
    VectorSums sums;
    for (std::size_t i = from; i < to; ++i) sums.Add(rows.dx[i], rows.dy[i]);
    return sums;
}

ExactSum SumOf(const std::vector<double>& values) {
    ExactSum sum;
    for (double v : values) sum.Add(v);
    return sum;
}

TEST(VectorSumsAgainstFractions, EverySumAndFigureIsTheExactValueRoundedOnce) {
    TempDir dir;
    const std::vector<Rows> cases = Cases();
    std::string input;
    for (const Rows& c : cases) input += NumberLine(c.dx) + NumberLine(c.dy);
    const std::vector<std::string> lines = RunPythonPeer(kPeer, input);
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Rows& c = cases[k];
        const std::vector<double> exact = ParseNumberLine(lines[k]);
        const VectorFigures figures = SumsOf(c, 0, c.dx.size()).Figures();
        EXPECT_EQ(SumOf(c.dx).Value(), exact[0]) << c.name << ": the sum of dx";
        const double ours[] = {figures.biasX, figures.biasY, figures.covXX, figures.covXY, figures.covYY};
        const char* names[] = {"bias_x", "bias_y", "cov_xx", "cov_xy", "cov_yy"};
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ours[i], exact[i + 1]) << c.name << ": " << names[i];
        EXPECT_EQ(figures.bias, std::hypot(exact[1], exact[2])) << c.name;
    }
}

// Parts gathered apart (as threads gather them) and the rows in another
// order add up to the same bits.
TEST(VectorSums, AreTheSameInAnyOrderAndFromAnyParts) {
    for (const Rows& c : Cases()) {
        const VectorFigures whole = SumsOf(c, 0, c.dx.size()).Figures();
        for (std::size_t parts : {2, 3, 7}) {
            VectorSums joined;
            for (std::size_t p = parts; p-- > 0;)  // last part first
                joined.Add(SumsOf(c, c.dx.size() * p / parts, c.dx.size() * (p + 1) / parts));
            const VectorFigures split = joined.Figures();
            EXPECT_EQ(split.covXY, whole.covXY) << c.name << " in " << parts << " parts";
            EXPECT_EQ(split.biasY, whole.biasY) << c.name << " in " << parts << " parts";
            EXPECT_EQ(joined.Rows(), c.dx.size());
        }
        Rows reversed = c;
        std::reverse(reversed.dx.begin(), reversed.dx.end());
        std::reverse(reversed.dy.begin(), reversed.dy.end());
        EXPECT_EQ(SumsOf(reversed, 0, c.dx.size()).Figures().covXX, whole.covXX) << c.name << " reversed";
    }
}

TEST(VectorSums, AFigureBeyondTheDoublesIsNotFiniteAndTheOthersStay) {
    VectorSums sums;
    sums.Add(1e200, 1);  // its square overflows
    sums.Add(-1e200, 3);
    const VectorFigures v = sums.Figures();
    EXPECT_EQ(v.biasX, 0);
    EXPECT_EQ(v.biasY, 2);
    EXPECT_TRUE(std::isnan(v.covXX));
    EXPECT_EQ(v.covXY, -2e200);  // (2 (1e200 - 3e200) - 0 * 4) / 2: its products are finite
    EXPECT_EQ(v.covYY, 2);
    EXPECT_TRUE(std::isnan(v.ell95A));
    ExactSum large;
    for (int i = 0; i < 4; ++i) large.Add(1.7e308);  // beyond the doubles on the way, exact all the same
    for (int i = 0; i < 4; ++i) large.Add(-1.7e308);
    large.Add(0.5);
    EXPECT_EQ(large.Value(), 0.5);
}

}  // namespace
