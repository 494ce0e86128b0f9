// The distributions of the Kolmogorov-Smirnov statistics of one sample of n
// values, which the two-sample test takes for its p-value once a side has
// more than 10 000 values: the two-sided D_n (the survival function as
// scipy.stats.kstwo.sf computes it in SciPy 1.10, after Simard and L'Ecuyer
// 2011: the Ruben-Gambino ends, Durbin's matrix, Pomeranz's recursion, twice
// the one-sided tail, the Pelz-Good series, each where they choose it) and
// the one-sided D_n+ (scipy.special.smirnov: the Birnbaum-Tingey sum).
#pragma once

#include <cstdint>

// P(D_n > x) for a sample of n >= 1 values: 1 for x <= 1 / (2n), 0 for x >= 1.
double KolmogorovSf(std::int64_t n, double x);

// P(D_n+ > x) for n >= 1 and 0 <= x <= 1; NaN outside.
double SmirnovSf(std::int64_t n, double x);

namespace kolmogorov_detail {

// P(D_n <= d): Durbin's matrix algorithm as Marsaglia, Tsang and Wang give it.
double DurbinCdf(std::int64_t n, double d);
// P(D_n <= x): Pomeranz's recursion.
double PomeranzCdf(std::int64_t n, double x);

}  // namespace kolmogorov_detail
