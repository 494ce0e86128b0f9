// P(D_n > x) as SciPy 1.10 chooses its way to it (scipy/stats/_ksstats.py,
// _kolmogn with cdf=False, inside kstwo's support), and the Pelz-Good series.
#include "data/kolmogorov_distribution.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace kolmogorov_detail;

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kSqrt2Pi = std::sqrt(2 * kPi);
constexpr double kMinLog = -708;

double Clip(double p) { return std::clamp(p, 0.0, 1.0); }

// log(n! / n^n) by Stirling's series without the n log n (that would cancel).
double LogFactorialOverPower(double n) {
    static constexpr std::array<double, 8> kStirling = {
        -2.955065359477124183e-2, 6.4102564102564102564e-3, -1.9175269175269175269e-3, 8.4175084175084175084e-4,
        -5.952380952380952381e-4, 7.9365079365079365079e-4, -2.7777777777777777778e-3, 8.3333333333333333333e-2};
    const double rn = 1.0 / n;
    double series = 0;
    for (double c : kStirling) series = series * (rn / n) + c;
    return std::log(n) / 2 - n + std::log(2 * kPi) / 2 + rn * series;
}

// The Pelz-Good approximation of P(D_n <= x): Li-Chien and Korolyuk's
// expansion in 1/sqrt(n), each term turned by the theta functions' identity
// into series that converge fast for small z = x sqrt(n).
double PelzGoodCdf(std::int64_t n, double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    const double z = std::sqrt(double(n)) * x;
    const double z2 = z * z, z3 = z * z * z, z4 = z2 * z2, z6 = z4 * z2;
    const double qlog = -kPi * kPi / 8 / z2;
    if (qlog < kMinLog) return 0.0;
    double q = std::exp(qlog);
    const double pi2 = kPi * kPi, pi4 = pi2 * pi2, pi6 = pi4 * pi2;
    const double k1a = -z2, k1b = pi2 / 4;
    const double k2a = 6 * z6 + 2 * z4, k2b = (2 * z4 - 5 * z2) * pi2 / 4, k2c = pi4 * (1 - 2 * z2) / 16;
    const double k3d = pi6 * (5 - 30 * z2) / 64, k3c = pi4 * (-60 * z2 + 212 * z4) / 16;
    const double k3b = pi2 * (135 * z4 - 96 * z6) / 4, k3a = -30 * z6 - 90 * std::pow(z, 8);
    std::array<double, 4> k{};
    // The sums over odd m = 2k - 1 of c_i q^(m^2), by Horner's scheme in q^8k.
    const auto most = std::int64_t(std::ceil(16 * z / kPi));
    for (std::int64_t j = most; j > 0; --j) {
        const double m = double(2 * j - 1), m2 = m * m, m4 = m2 * m2, m6 = m4 * m2;
        const double qPower = std::pow(q, double(8 * j));
        const std::array<double, 4> c = {1.0, k1a + k1b * m2, k2a + k2b * m2 + k2c * m4,
                                         k3a + k3b * m2 + k3c * m4 + k3d * m6};
        for (std::size_t i = 0; i < 4; ++i) k[i] = k[i] * qPower + c[i];
    }
    const std::array<double, 4> divisors = {z, 6 * z4, 72 * std::pow(z, 7), 6480 * std::pow(z, 10)};
    for (std::size_t i = 0; i < 4; ++i) k[i] = k[i] * q * kSqrt2Pi / divisors[i];
    // The sums over every integer k for K2 and K3.
    q = std::exp(-pi2 / 2 / z2);
    const double sqrt3z = std::sqrt(3.0) * z;
    double k2extra = 0, k3extra = 0;
    for (std::int64_t j = most; j > 0; --j) {
        const double j2 = double(j * j), jpi = kPi * double(j), qPower = std::pow(q, j2);
        k2extra += j2 * qPower;
        k3extra += (sqrt3z + jpi) * (sqrt3z - jpi) * j2 * qPower;
    }
    k[2] += k2extra * (pi2 * kSqrt2Pi / (-36 * z3));
    k[3] += k3extra * (pi2 * kSqrt2Pi / (216 * z6));
    double sum = 0;
    for (std::size_t i = 0; i < 4; ++i) sum += k[i] / std::pow(double(n), double(i) / 2.0);
    return sum;
}

}  // namespace

double KolmogorovSf(std::int64_t n, double x) {
    if (!(x > 0.5 / double(n))) return 1.0;  // at or below the support: D_n >= 1/(2n) always
    if (x >= 1.0) return 0.0;
    const double t = double(n) * x;
    if (t <= 1.0) {  // Ruben and Gambino: P(D_n <= x) = n!/n^n (2t - 1)^n
        double prob;
        if (n <= 140) {
            prob = 1.0;
            for (std::int64_t i = 1; i <= n; ++i) prob *= double(i) * (1.0 / double(n)) * (2 * t - 1);
        } else {
            prob = std::exp(LogFactorialOverPower(double(n)) + double(n) * std::log(2 * t - 1));
        }
        return Clip(1.0 - prob);
    }
    if (t >= double(n - 1)) return Clip(2 * std::pow(1.0 - x, double(n)));  // Ruben and Gambino
    if (x >= 0.5) return Clip(2 * SmirnovSf(n, x));                        // the two one-sided tails are apart
    const double nx2 = t * x;
    if (n <= 140) {
        if (nx2 <= 0.754693) return Clip(1.0 - DurbinCdf(n, x));
        if (nx2 <= 4) return Clip(1.0 - PomeranzCdf(n, x));
        return Clip(2 * SmirnovSf(n, x));
    }
    if (nx2 >= 370.0) return 0.0;
    if (nx2 >= 2.2) return Clip(2 * SmirnovSf(n, x));
    const double cdf = n <= 100000 && double(n) * std::pow(x, 1.5) <= 1.4 ? DurbinCdf(n, x) : PelzGoodCdf(n, x);
    return Clip(1.0 - Clip(cdf));
}
