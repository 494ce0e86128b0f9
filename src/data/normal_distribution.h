// The standard normal distribution, for the tests' approximations and the
// BCa interval.
#pragma once

// P(Z > x), as 0.5 erfc(x / sqrt 2): full relative precision in the upper tail.
double NormalSf(double x);
// P(Z <= x).
double NormalCdf(double x);
// The x with P(Z <= x) = p, for 0 < p < 1; -inf at 0, +inf at 1, NaN outside.
double NormalQuantile(double p);
