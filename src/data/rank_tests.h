// The tests between two runs, each two-sided and computed as SciPy 1.10
// computes it with its default arguments (the README states every rule):
// the Wilcoxon signed-rank test and the sign test on paired values, the
// Mann-Whitney U and the two-sample Kolmogorov-Smirnov tests on two samples;
// Holm's adjustment of several p-values; the effect sizes.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

struct TestResult {
    double statistic = 0;
    double p = 1;
    bool exact = false;  // the exact distribution, not the approximation
};

// The average rank (1-based) of each value among `values`, ties sharing the
// mean of their ranks, as scipy.stats.rankdata.
std::vector<double> AverageRanks(const std::vector<double>& values);

// scipy.stats.wilcoxon(x, y): d = x - y, zero_method "wilcox", no continuity
// correction. Exact when there are at most 50 differences and none is zero
// (ties keep it exact: the rank sum is truncated to a whole number); else the
// normal approximation over the non-zero differences, with the tie
// correction. The statistic is min(R+, R-). Nothing when there are no rows,
// or when every difference is zero.
std::optional<TestResult> Wilcoxon(const std::vector<double>& x, const std::vector<double>& y);

// The sign test as scipy.stats.binomtest(k, n, 0.5): k the rows where x < y,
// n the rows where x != y. The statistic is k / n. Nothing when n is 0.
std::optional<TestResult> SignTest(const std::vector<double>& x, const std::vector<double>& y);

// scipy.stats.mannwhitneyu(x, y): exact when one sample has at most 8 values
// and no value occurs twice in both together; else the normal approximation
// with the tie correction and the continuity correction. The statistic is U
// of x. Nothing when a sample is empty.
std::optional<TestResult> MannWhitneyU(const std::vector<double>& x, const std::vector<double>& y);

// scipy.stats.ks_2samp(x, y): the statistic D = max |F_x - F_y| and its p:
// exact when both samples have at most 10 000 values; beyond, SciPy's
// asymptotic one, P(D_k > D) of one sample of k = round(m n / (m + n))
// values (kolmogorov_distribution.h). Nothing when a sample is empty.
inline constexpr std::size_t kExactKolmogorovSmirnov = 10000;
std::optional<TestResult> KolmogorovSmirnov(const std::vector<double>& x, const std::vector<double>& y);

// Holm's step-down adjustment of p-values (as statsmodels' multipletests
// "holm"): sorted ascending, the k-th (0-based) of m becomes
// min(1, max over j <= k of (m - j) p_(j)). Given and returned in the same order.
std::vector<double> HolmAdjusted(const std::vector<double>& p);

// The matched-pairs rank-biserial correlation of d = x - y (Kerby 2014):
// (R+ - R-) / (R+ + R-), the signed-rank sums over the non-zero differences;
// -1 when every x is below its y. Nothing when every difference is zero.
std::optional<double> RankBiserial(const std::vector<double>& x, const std::vector<double>& y);
