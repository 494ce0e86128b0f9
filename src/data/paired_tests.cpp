// The tests on paired values: Wilcoxon's signed-rank test, the sign test,
// the rank-biserial correlation; and the ranks and Holm's adjustment they share
// with the two-sample tests.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/normal_distribution.h"
#include "data/rank_tests.h"

namespace {

// Pairs by position and stops at the shorter input; surplus values of the longer one are ignored.
std::vector<double> Differences(const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<double> d(std::min(x.size(), y.size()));
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = x[i] - y[i];
    return d;
}

// The sizes of the groups of equal values among `values`.
std::vector<double> TieGroups(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::vector<double> sizes;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j < values.size() && values[j] == values[i]) ++j;
        // Values without an equal count as groups of size 1, so 3, 1, 3 gives sizes 1 and 2.
        sizes.push_back(double(j - i));
        i = j;
    }
    return sizes;
}

struct SignedRankSums {
    double plus = 0, minus = 0;
    std::vector<double> ranks;  // of |d|
};

// Differences of 1, -2, 3 have ranks 1, 2, 3, giving plus 4 and minus 2. A zero would take up a
// rank yet count in neither sum, so callers deal with zeros first.
SignedRankSums RankSums(const std::vector<double>& d) {
    std::vector<double> magnitudes(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) magnitudes[i] = std::abs(d[i]);
    SignedRankSums sums;
    sums.ranks = AverageRanks(magnitudes);
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (d[i] > 0) sums.plus += sums.ranks[i];
        if (d[i] < 0) sums.minus += sums.ranks[i];
    }
    return sums;
}

// P(R+ = r) for r = 0 .. n (n + 1) / 2 with n differences and no ties: each
// rank k joins the sum with probability 1/2.
std::vector<double> SignedRankDistribution(std::size_t n) {
    // With no ranks joined yet, the sum is 0 with certainty.
    std::vector<double> pmf(1, 1.0);
    for (std::size_t k = 1; k <= n; ++k) {
        // With ranks 1 to k the largest sum is k (k + 1) / 2, and sum 0 needs a place too. For k =
        // 2 that makes four places, each ending up at 1/4.
        std::vector<double> next(k * (k + 1) / 2 + 1, 0.0);
        for (std::size_t r = 0; r < pmf.size(); ++r) {
            next[r] += 0.5 * pmf[r];
            next[r + k] += 0.5 * pmf[r];
        }
        pmf.swap(next);
    }
    return pmf;
}

double ExactSignedRankP(std::size_t n, double rPlus) {
    const std::vector<double> pmf = SignedRankDistribution(n);
    const auto r = std::size_t(rPlus);  // SciPy takes int(r_plus): ties are truncated
    // At the middle of the distribution, rounded down, the two-sided p is 1 and the tails needn't
    // be summed.
    if (r == (pmf.size() - 1) / 2) return 1.0;
    // Both tails include r itself. For n = 3 and r = 4 they are 6/8 and 3/8, so p is twice the
    // smaller, 0.75.
    const double below = std::accumulate(pmf.begin(), pmf.begin() + std::ptrdiff_t(r) + 1, 0.0);
    const double above = std::accumulate(pmf.begin() + std::ptrdiff_t(r), pmf.end(), 0.0);
    return std::clamp(2 * std::min(below, above), 0.0, 1.0);
}

}  // namespace

// Sorts indices rather than values, so each rank can be written back at its value's original
// place. The values 5, 2, 5 give ranks 2.5, 1, 2.5.
std::vector<double> AverageRanks(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j < order.size() && values[order[j]] == values[order[i]]) ++j;
        const double rank = 0.5 * double(i + 1 + j);  // the mean of i + 1 .. j
        for (std::size_t k = i; k < j; ++k) ranks[order[k]] = rank;
        i = j;
    }
    return ranks;
}

std::optional<TestResult> Wilcoxon(const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<double> d = Differences(x, y);
    if (d.empty()) return std::nullopt;
    const bool anyZero = std::find(d.begin(), d.end(), 0.0) != d.end();
    // The exact distribution serves up to 50 differences without a zero, ties included. A single
    // zero sends even a small sample to the normal approximation below.
    if (d.size() <= 50 && !anyZero) {
        const SignedRankSums sums = RankSums(d);
        return TestResult{std::min(sums.plus, sums.minus), ExactSignedRankP(d.size(), sums.plus), true};
    }
    d.erase(std::remove(d.begin(), d.end(), 0.0), d.end());
    // All pairs were equal, so there is nothing to rank and no result.
    if (d.empty()) return std::nullopt;
    const SignedRankSums sums = RankSums(d);
    const double n = double(d.size());
    const double mean = n * (n + 1) * 0.25;
    double variance = n * (n + 1) * (2 * n + 1);
    // Ties lower the variance: a group of t takes off (t^3 - t) / 48 once the division by 24 below
    // is done, which is 0.125 for a pair and nothing for an untied value.
    for (double t : TieGroups(sums.ranks)) variance -= 0.5 * t * (t * t - 1);
    const double statistic = std::min(sums.plus, sums.minus);
    const double z = (statistic - mean) / std::sqrt(variance / 24);
    return TestResult{statistic, 2 * NormalSf(std::abs(z)), false};
}

std::optional<TestResult> SignTest(const std::vector<double>& x, const std::vector<double>& y) {
    std::size_t below = 0, differing = 0;
    for (double d : Differences(x, y)) {
        below += d < 0;
        differing += d != 0;
    }
    // Equal pairs are left out of n; if all are equal there is no result.
    if (differing == 0) return std::nullopt;
    // With p = 1/2 binomtest's two-sided p is 2 P(X <= min(k, n - k)), at most 1:
    // summed from the largest term down, in logarithms so that no term underflows early.
    const double n = double(differing);
    const double m = double(std::min(below, differing - below));
    // The logarithm of the largest term, C(n, m) / 2^n; the loop sums the other terms relative to
    // it.
    const double logTop = std::lgamma(n + 1) - std::lgamma(m + 1) - std::lgamma(n - m + 1) - n * std::log(2.0);
    double relative = 0, term = 1;
    for (double i = m; i >= 0; --i) {
        relative += term;
        // Steps from the term for i to the one for i - 1. For n = 5 and m = 1 the terms are 1 and
        // 0.2, so p is 2 * 5/32 * 1.2 = 0.375.
        term *= i / (n - i + 1);
    }
    const double p = std::exp(std::log(2.0) + logTop + std::log(relative));
    // The cap matters when the split is even: doubling then counts the middle term twice and
    // exceeds 1. The statistic is the share of differing pairs with x below y.
    return TestResult{double(below) / n, std::min(1.0, p), true};
}

std::vector<double> HolmAdjusted(const std::vector<double>& p) {
    std::vector<std::size_t> order(p.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(p.size());
    double running = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // The smallest p is multiplied by the number of tests, the next by one less, and the
        // running maximum keeps the results from falling. For 0.01, 0.04, 0.03 the products in
        // sorted order are 0.03, 0.06, 0.04, so the adjusted values are 0.03, 0.06, 0.06.
        running = std::max(running, std::min(1.0, double(p.size() - k) * p[order[k]]));
        adjusted[order[k]] = running;
    }
    return adjusted;
}

std::optional<double> RankBiserial(const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<double> d = Differences(x, y);
    d.erase(std::remove(d.begin(), d.end(), 0.0), d.end());
    if (d.empty()) return std::nullopt;
    const SignedRankSums sums = RankSums(d);
    // Runs from -1, with x below y in each differing pair, to 1 for the reverse. With zeros
    // removed the two sums add up to n (n + 1) / 2, so the divisor is above 0.
    return (sums.plus - sums.minus) / (sums.plus + sums.minus);
}
