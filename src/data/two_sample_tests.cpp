// The tests on two samples: Mann-Whitney U and two-sample Kolmogorov-Smirnov.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/kolmogorov_distribution.h"
#include "data/normal_distribution.h"
#include "data/rank_tests.h"

namespace {

__extension__ using Wide = __int128;

bool AnyTie(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) != values.end();
}

// P(U <= k) for samples of m and n values without ties: the coefficients of
// the Gaussian binomial [m + n choose m] in q count the arrangements with each
// U; built factor by factor, (1 - q^(n + i)) / (1 - q^i) for i = 1 .. m, in
// exact integers, truncated at degree k.
double ExactUCdf(std::size_t m, std::size_t n, std::size_t k) {
    if (m > n) std::swap(m, n);
    std::vector<Wide> c(k + 1, 0);
    c[0] = 1;
    for (std::size_t i = 1; i <= m; ++i) {
        for (std::size_t j = k; j >= n + i && j <= k; --j) c[j] -= c[j - n - i];
        for (std::size_t j = i; j <= k; ++j) c[j] += c[j - i];
    }
    const Wide below = std::accumulate(c.begin(), c.end(), Wide(0));
    long double all = 1;  // binom(m + n, m)
    for (std::size_t i = 1; i <= m; ++i) all = all * (long double)(n + i) / (long double)i;
    return double((long double)below / all);
}

// ks_2samp's exact two-sided p for equal sizes n: the probability that the
// two empirical distributions differ by at least h / n somewhere.
double OutsideSquare(std::size_t n, std::size_t h) {
    double p = 0;
    for (std::size_t k = n / h + 1; k-- > 0;) {
        double product = 1;
        for (std::size_t j = 0; j < h; ++j)
            product = double(n - k * h - j) * product / double(n + k * h + j + 1);
        p = product * (1 - p);
    }
    return 2 * p;
}

// The same for sizes m >= n with greatest common divisor g: the share of
// lattice paths from (0, 0) to (m, n) that leave |x n / g - y m / g| < h
// (Hodges' inside method, computed as one minus the share, after Viehmann 2021).
double OutsideLines(std::size_t m, std::size_t n, std::size_t g, std::size_t h) {
    if (m < n) std::swap(m, n);
    const double mg = double(m / g), ng = double(n / g);
    const double hd = double(h);
    auto window = [&](std::size_t i, std::size_t& low, std::size_t& high) {
        low = std::size_t(std::min(std::max(std::floor((ng * double(i) - hd) / mg) + 1, 0.0), double(n)));
        high = std::size_t(std::min(std::ceil((ng * double(i) + hd) / mg), double(n + 1)));
    };
    std::size_t low = 0, high = std::min(std::size_t(std::ceil(hd / mg)), n + 1);
    std::vector<double> a(std::min(2 * high + 2, n + 1), 1.0);
    std::fill(a.begin(), a.begin() + std::ptrdiff_t(high), 0.0);
    std::size_t length = high - low;
    for (std::size_t i = 1; i <= m; ++i) {
        const std::size_t lastLow = low, lastLength = length;
        window(i, low, high);
        if (high <= low) return 1.0;
        if (high - low > a.size()) a.resize(high - low, 1.0);
        double value = low == 0 ? 0.0 : 1.0;
        for (std::size_t jj = 0; jj < high - low; ++jj) {
            const std::size_t j = jj + low;
            value = (a[jj + low - lastLow] * double(i) + value * double(j)) / double(i + j);
            a[jj] = value;
        }
        length = high - low;
        if (lastLength > length)
            std::fill(a.begin() + std::ptrdiff_t(length),
                      a.begin() + std::ptrdiff_t(std::min(a.size(), length + (lastLength - length))), 1.0);
    }
    return a[high - low - 1];
}

}  // namespace

std::optional<TestResult> MannWhitneyU(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.empty() || y.empty()) return std::nullopt;
    std::vector<double> both(x);
    both.insert(both.end(), y.begin(), y.end());
    const std::vector<double> ranks = AverageRanks(both);
    const double n1 = double(x.size()), n2 = double(y.size());
    const double r1 = std::accumulate(ranks.begin(), ranks.begin() + std::ptrdiff_t(x.size()), 0.0);
    const double u1 = r1 - n1 * (n1 + 1) / 2;
    const double u = std::max(u1, n1 * n2 - u1);
    const bool exact = (x.size() <= 8 || y.size() <= 8) && !AnyTie(both);
    double p;
    if (exact) {
        p = 2 * ExactUCdf(x.size(), y.size(), std::size_t(n1 * n2 - u));
    } else {
        const double n = n1 + n2;
        double ties = 0;
        std::vector<double> sorted(ranks);
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < sorted.size();) {
            std::size_t j = i;
            while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
            const double t = double(j - i);
            ties += t * t * t - t;
            i = j;
        }
        const double s = std::sqrt(n1 * n2 / 12 * ((n + 1) - ties / (n * (n - 1))));
        p = 2 * NormalSf((u - n1 * n2 / 2 - 0.5) / s);
    }
    return TestResult{u1, std::clamp(p, 0.0, 1.0), exact};
}

std::optional<TestResult> KolmogorovSmirnov(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.empty() || y.empty()) return std::nullopt;
    std::vector<double> a(x), b(y);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const std::size_t n1 = a.size(), n2 = b.size(), g = std::gcd(n1, n2);
    const Wide lcm = Wide(n1 / g) * Wide(n2);
    // max |F_a - F_b| over every value: exactly, in units of 1 / lcm(n1, n2),
    // and as SciPy's doubles give it, i/n1 - j/n2 (for the asymptotic p).
    Wide largest = 0;
    double above = 0, below = 0;
    for (std::size_t i = 0, j = 0; i < n1 || j < n2;) {
        const double v = j == n2 || (i < n1 && a[i] <= b[j]) ? a[i] : b[j];
        while (i < n1 && a[i] <= v) ++i;
        while (j < n2 && b[j] <= v) ++j;
        const Wide difference = Wide(i) * (lcm / Wide(n1)) - Wide(j) * (lcm / Wide(n2));
        largest = std::max(largest, difference < 0 ? -difference : difference);
        const double fraction = double(i) / double(n1) - double(j) / double(n2);
        above = std::max(above, fraction);
        below = std::max(below, -fraction);
    }
    if (std::max(n1, n2) > kExactKolmogorovSmirnov) {
        // Smirnov's asymptotic: the one-sample distribution of D at
        // round(m n / (m + n)) values, m the larger side.
        const double m = double(std::max(n1, n2)), n = double(std::min(n1, n2));
        const double d = std::min(std::max(above, below), 1.0);
        return TestResult{d, std::clamp(KolmogorovSf(std::int64_t(std::nearbyint(m * n / (m + n))), d), 0.0, 1.0), false};
    }
    const double d = double(largest) / double(lcm);
    if (largest == 0) return TestResult{d, 1.0, true};
    const auto h = std::size_t(largest);
    const double p = n1 == n2 ? OutsideSquare(n1, h) : OutsideLines(n1, n2, g, h);
    return TestResult{d, std::clamp(p, 0.0, 1.0), true};
}
