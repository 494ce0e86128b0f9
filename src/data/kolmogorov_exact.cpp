// The exact ways to the Kolmogorov-Smirnov distributions: Durbin's matrix
// and Pomeranz's recursion for the two-sided statistic, the Birnbaum-Tingey
// sum for the one-sided one. Where SciPy 1.10 switches between ways or
// rescales, these do the same; the arithmetic within a way may differ in
// its last bits (long double where it keeps digits).
#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "data/kolmogorov_distribution.h"

namespace kolmogorov_detail {

namespace {

constexpr int kScaleBits = 128;
const double kBig = std::ldexp(1.0, kScaleBits);
const double kSmall = std::ldexp(1.0, -kScaleBits);

class Square {
public:
    explicit Square(int size, double diagonal = 0) : m_size(size), m_values(std::size_t(size) * std::size_t(size)) {
        for (int i = 0; i < size; ++i) (*this)(i, i) = diagonal;
    }
    double& operator()(int row, int column) { return m_values[std::size_t(row) * std::size_t(m_size) + std::size_t(column)]; }
    double operator()(int row, int column) const {
        return m_values[std::size_t(row) * std::size_t(m_size) + std::size_t(column)];
    }
    Square operator*(const Square& other) const {
        Square product(m_size);
        for (int i = 0; i < m_size; ++i)
            for (int k = 0; k < m_size; ++k) {
                const double a = (*this)(i, k);
                for (int j = 0; j < m_size; ++j) product(i, j) += a * other(k, j);
            }
        return product;
    }
    void Scale(double factor) {
        for (double& v : m_values) v *= factor;
    }

private:
    int m_size;
    std::vector<double> m_values;
};

// p n! / n^n, rescaled by 2^128 whenever it falls below 2^-128 (the
// exponent taken off into `exponent`); long double once rescaled.
long double TimesFactorialOverPower(double p, std::int64_t n, std::int64_t& exponent) {
    long double scaled = p;
    bool wide = false;
    for (std::int64_t i = 1; i <= n; ++i) {
        scaled = wide ? (long double)i * scaled / (long double)n : (long double)(double(i) * double(scaled) / double(n));
        if (std::fabs(scaled) < kSmall) {
            scaled *= kBig;
            exponent -= kScaleBits;
            wide = true;
        }
    }
    return scaled;
}

}  // namespace

double DurbinCdf(std::int64_t n, double d) {
    if (d >= 1.0) return 1.0;
    const double nd = double(n) * d;
    if (nd <= 0.5) return 0.0;
    const int k = int(std::ceil(nd));
    const double h = k - nd;
    const int m = 2 * k - 1;
    // H: the first column v, the last row v reversed, w = 1/j! down the diagonals above.
    std::vector<double> v(static_cast<std::size_t>(m)), w(static_cast<std::size_t>(m));
    double factorial = 1.0;
    for (int j = 1; j <= m; ++j) {
        v[std::size_t(j - 1)] = 1.0 - std::pow(h, j);
        w[std::size_t(j - 1)] = factorial;
        factorial /= j;
        v[std::size_t(j - 1)] *= factorial;
    }
    const double tt = std::pow(std::max(2 * h - 1.0, 0.0), m) - 2 * std::pow(h, m);
    v[std::size_t(m - 1)] = (1.0 + tt) * factorial;
    Square power(m);
    for (int i = 1; i < m; ++i)
        for (int row = i - 1; row < m; ++row) power(row, i) = w[std::size_t(row - (i - 1))];
    for (int row = 0; row < m; ++row) power(row, 0) = v[std::size_t(row)];
    for (int column = 0; column < m; ++column) power(m - 1, column) = v[std::size_t(m - 1 - column)];

    // H^n by squaring, H rescaled by 2^-128 as its middle entry grows.
    Square result(m, 1.0);
    std::int64_t exponent = 0, powerExponent = 0;
    for (std::int64_t left = n; left > 0; left /= 2) {
        if (left % 2) {
            result = result * power;
            exponent += powerExponent;
        }
        power = power * power;
        powerExponent *= 2;
        if (std::fabs(power(k - 1, k - 1)) > kBig) {
            power.Scale(kSmall);
            powerExponent += kScaleBits;
        }
    }
    const long double p = TimesFactorialOverPower(result(k - 1, k - 1), n, exponent);
    return std::clamp(double(std::ldexp(p, int(exponent))), 0.0, 1.0);
}

namespace {

// The first and last entry of row i of Pomeranz's matrix that can be non-zero.
void RowBounds(std::int64_t i, std::int64_t n, std::int64_t whole, int ceilF, int roundF, std::int64_t& j1,
               std::int64_t& j2) {
    if (i == 0) {
        j1 = -whole - ceilF - 1;
        j2 = whole + ceilF - 1;
    } else {
        const std::int64_t half = (i + 1) / 2;
        if ((i + 1) % 2 == 0) {
            if (half == n + 1) {
                j1 = n - whole - ceilF - 1;
                j2 = n + whole + ceilF - 1;
            } else {
                j1 = half - 1 - whole - roundF - 1;
                j2 = half + whole - 1 + ceilF - 1;
            }
        } else {
            j1 = half - 1 - whole - 1;
            j2 = half + whole + roundF - 1;
        }
    }
    j1 = std::max<std::int64_t>(j1 + 2, 0);
    j2 = std::min(j2, n);
}

}  // namespace

double PomeranzCdf(std::int64_t n, double x) {
    const double t = double(n) * x;
    const auto whole = std::int64_t(std::floor(t));
    const double f = t - double(whole);
    const double g = std::min(f, 1.0 - f);
    const int ceilF = f > 0 ? 1 : 0, roundF = f > 0.5 ? 1 : 0;
    const std::size_t powers = std::size_t(2 * (whole + 1));
    // (g/n)^m/m!, (2g/n)^m/m!, ((1 - 2g)/n)^m/m!: Poisson terms without their factor.
    std::vector<double> gPower(powers), twoGPower(powers), restPower(powers);
    gPower[0] = twoGPower[0] = restPower[0] = 1.0;
    const double gOverN = g / double(n), twoGOverN = 2 * g / double(n), restOverN = (1 - 2 * g) / double(n);
    for (std::size_t m = 1; m < powers; ++m) {
        gPower[m] = gPower[m - 1] * gOverN / double(m);
        twoGPower[m] = twoGPower[m - 1] * twoGOverN / double(m);
        restPower[m] = restPower[m - 1] * restOverN / double(m);
    }
    std::vector<double> before(powers, 0.0), row(powers, 0.0);
    row[0] = 1;
    std::int64_t beforeStart = 0, rowStart = 0, exponent = 0, j1 = 0, j2 = 0;
    RowBounds(0, n, whole, ceilF, roundF, j1, j2);
    for (std::int64_t i = 1; i < 2 * n + 2; ++i) {
        const std::int64_t k1 = j1;
        std::swap(before, row);
        std::swap(beforeStart, rowStart);
        std::fill(row.begin(), row.end(), 0.0);
        RowBounds(i, n, whole, ceilF, roundF, j1, j2);
        const std::vector<double>& p = i == 1 || i == 2 * n + 1 ? gPower : i % 2 ? twoGPower : restPower;
        const std::int64_t span = j2 - k1 + 1;
        if (span <= 0) continue;
        // The convolution of before[k1 - start ...] with p, entries j1 - k1 .. j2 - k1.
        const std::int64_t from = k1 - beforeStart;
        const std::int64_t aLength = std::min<std::int64_t>(span, std::int64_t(powers) - from);
        const std::int64_t pLength = std::min<std::int64_t>(span, std::int64_t(powers));
        for (std::int64_t q = 0; q <= j2 - j1; ++q) {
            const std::int64_t out = j1 - k1 + q;
            double sum = 0;
            for (std::int64_t a = std::max<std::int64_t>(0, out - pLength + 1); a <= std::min(out, aLength - 1); ++a)
                sum += before[std::size_t(from + a)] * p[std::size_t(out - a)];
            row[std::size_t(q)] = sum;
        }
        const double largest = *std::max_element(row.begin(), row.end());
        if (largest > 0 && largest < kSmall) {
            for (double& value : row) value *= kBig;
            exponent -= kScaleBits;
        }
        rowStart = beforeStart + j1 - k1;
    }
    long double answer = row[std::size_t(n - rowStart)];
    for (std::int64_t m = 1; m <= n; ++m) {
        if (std::fabs(answer) > kBig) {
            answer *= kSmall;
            exponent += kScaleBits;
        }
        answer *= m;
    }
    return std::clamp(double(std::ldexp(answer, int(exponent))), 0.0, 1.0);
}

}  // namespace kolmogorov_detail

namespace {

constexpr double kMinLog = -7.451332191019412076235e2;  // log(2^-1075): exp of less is 0
constexpr std::int64_t kLargestSum = 1000000;           // beyond, SciPy takes an approximation

// The whole part of n x and its fraction, exactly; the fraction in [0, 1).
void SplitNx(std::int64_t n, double x, std::int64_t& whole, double& fraction) {
    const double high = double(n) * x;
    const double low = std::fma(double(n), x, -high);
    const double floorHigh = std::floor(high);
    if (floorHigh == high) {
        whole = std::int64_t(high) - (low < 0 ? 1 : 0);
        fraction = low < 0 ? 1 + low : low;
    } else {
        whole = std::int64_t(floorHigh);
        fraction = (high - floorHigh) + low;
    }
    if (fraction >= 1) {
        ++whole;
        fraction = 0;
    }
}

// The terms C(n, v) (x + v/n)^(v - 1) (1 - x - v/n)^(n - v) of v = first ..
// last - 1, summed; the binomial through lgamma at the first and by its
// ratios after (long double keeps 11 more bits than the terms need), its
// logarithm taken up again whenever the ratio grows too far.
struct TermSum {
    long double sum = 0;
    long double lastTerm = 0;
};

TermSum SumTerms(std::int64_t n, double x, std::int64_t first, std::int64_t last) {
    const long double nn = (long double)n;
    long double logStart = std::lgamma(nn + 1) - std::lgamma((long double)(first + 1)) -
                           std::lgamma((long double)(n - first + 1));
    long double ratio = 1;  // C(n, v) / exp(logStart), kept within 2^+-8000
    TermSum out;
    for (std::int64_t v = first; v < last; ++v) {
        if (v > first) ratio *= (long double)(n - v + 1) / (long double)v;
        if (ratio > 0x1p8000L || ratio < 0x1p-8000L) {
            logStart += std::log(ratio);
            ratio = 1;
        }
        const long double up = (long double)v / nn + x;
        const long double down = (long double)(n - v) / nn - x;
        const long double term =
            ratio * std::exp(logStart + (long double)(v - 1) * std::log(up) + (long double)(n - v) * std::log(down));
        out.sum += term;
        out.lastTerm = term;
    }
    return out;
}

// The lower Birnbaum-Tingey sum over v = 1 .. terms - 1, in blocks of
// kBlockTerms worked out in threads and added in order; it stops after the
// first block whose last term cannot move the sum (SciPy's rule: 4 times the
// terms left times the term below the double's epsilon times the sum), or
// that ends past the middle with a term that is 0 as a double.
constexpr std::int64_t kBlockTerms = 4096;

long double LowerSum(std::int64_t n, double x, std::int64_t terms, long double first) {
    const std::int64_t blocks = (terms - 1 + kBlockTerms - 1) / kBlockTerms;
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    long double sum = first;
    std::vector<TermSum> wave(threads);
    for (std::int64_t b = 0; b < blocks; b += threads) {
        const std::int64_t inWave = std::min<std::int64_t>(threads, blocks - b);
        const auto work = [&](std::int64_t k) {
            const std::int64_t from = 1 + (b + k) * kBlockTerms;
            wave[std::size_t(k)] = SumTerms(n, x, from, std::min(from + kBlockTerms, terms));
        };
        std::vector<std::thread> helpers;
        for (std::int64_t k = 1; k < inWave; ++k) helpers.emplace_back(work, k);
        work(0);
        for (std::thread& t : helpers) t.join();
        for (std::int64_t k = 0; k < inWave; ++k) {
            sum += wave[std::size_t(k)].sum;
            const std::int64_t lastV = std::min(1 + (b + k + 1) * kBlockTerms, terms) - 1;
            const double term = double(wave[std::size_t(k)].lastTerm);
            if (lastV == terms - 1) return sum;
            if (term != 0 && 4 * double(terms - lastV) * term < std::numeric_limits<double>::epsilon() * double(sum))
                return sum;
            if (term == 0 && lastV > n / 2) return sum;
        }
    }
    return sum;
}

}  // namespace

double SmirnovSf(std::int64_t n, double x) {
    if (!(n > 0 && x >= 0.0 && x <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
    if (n == 1) return 1 - x;
    if (x == 0.0) return 1.0;
    if (x == 1.0) return 0.0;
    std::int64_t whole = 0;
    double fraction = 0;
    SplitNx(n, x, whole, fraction);
    const long double nn = (long double)n;
    if (whole == 0 || (whole == 1 && fraction == 0))  // x <= 1/n: 1 - x (1 + x)^(n - 1)
        return std::clamp(double(1 - x * std::exp((nn - 1) * std::log1p((long double)x))), 0.0, 1.0);
    if (-2 * double(n) * x * x < kMinLog) return 0.0;
    if (whole >= n - 1) return std::clamp(double(std::exp(nn * std::log1p(-(long double)x))), 0.0, 1.0);
    if (n > kLargestSum) return std::exp(-std::pow(double(6 * n) * x + 1.0, 2) / 18.0 / double(n));
    // The lower Birnbaum-Tingey sum, v = 0 .. while 1 - x - v/n > 0.
    const std::int64_t last = n - whole - (fraction == 0 ? 2 : 1);
    const long double sum = LowerSum(n, x, last + 1, std::exp(nn * std::log1p(-(long double)x)) / x);
    return std::clamp(double(x * sum), 0.0, 1.0);
}
