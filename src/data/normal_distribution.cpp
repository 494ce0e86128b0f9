/*
 * Gives the standard normal distribution's two tail probabilities and their inverse. The tails
 * come straight from erfc; the quantile starts from a rational approximation and is then refined
 * against those same tail functions.
 */
#include "data/normal_distribution.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kSqrtHalf = 0.70710678118654752440;

// Acklam's rational approximation (relative error below 1.2e-9), the start
// of the refinement below.
double RoughQuantile(double p) {
    static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02, -2.759285104469687e+02,
                               1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                               6.680131188771972e+01,  -1.328068155288572e+01};
    static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                               -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                               3.754408661907416e+00};
    const double low = 0.02425;
    // Separate fits serve the middle and the two tails. The upper tail reuses the lower one's by
    // symmetry: p = 0.99 is worked out as 0.01 and the sign turned.
    if (p < low || p > 1 - low) {
        const double q = std::sqrt(-2 * std::log(p < low ? p : 1 - p));
        const double x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
                         ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
        return p < low ? x : -x;
    }
    const double q = p - 0.5, r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

}  // namespace

double NormalSf(double x) { return 0.5 * std::erfc(x * kSqrtHalf); }

// Uses erfc of -x rather than 1 - NormalSf(x), which would round to 0 far out in the lower tail.
double NormalCdf(double x) { return 0.5 * std::erfc(-x * kSqrtHalf); }

double NormalQuantile(double p) {
    // Written as a negated range test so that a NaN, which fails both comparisons, is caught too.
    if (!(p >= 0 && p <= 1)) return std::numeric_limits<double>::quiet_NaN();
    if (p == 0) return -std::numeric_limits<double>::infinity();
    if (p == 1) return std::numeric_limits<double>::infinity();
    double x = RoughQuantile(p);
    // Two Halley steps on the tail nearer to p, where the cdf keeps its digits.
    for (int step = 0; step < 2; ++step) {
        // Both forms equal cdf(x) - p, so the step below has the same sign on either side.
        const double error = p < 0.5 ? NormalCdf(x) - p : (1 - p) - NormalSf(x);
        // The divisor is sqrt(2 pi), making this the normal density at x, the derivative of the
        // cdf.
        const double density = std::exp(-0.5 * x * x) / 2.5066282746310002;
        const double u = error / density;
        x -= u / (1 + 0.5 * x * u);
    }
    return x;
}
