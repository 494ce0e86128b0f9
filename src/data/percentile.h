// Percentiles of a list of values by the nine Hyndman-Fan definitions, the
// order statistics each needs (so that a caller can select them instead of
// sorting everything), and the labels and lists of percentiles the outputs
// use ("p75", "p99.5").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Hyndman and Fan, "Sample quantiles in statistical packages" (1996), types
// 1 to 9, under NumPy's names. With the n values sorted x[1..n] and p the
// fraction: the discontinuous types 1-3 pick an order statistic (type 2
// averages two at a jump); the continuous types 4-9 interpolate linearly at
// rank h = n p + alpha + p (1 - alpha - beta), x[1] below rank 1 and x[n]
// beyond rank n.
enum class PercentileMethod {
    InvertedCdf = 1,              // x[ceil(n p)]
    AveragedInvertedCdf,          // as 1, but the mean of x[np] and x[np + 1] where n p is whole
    ClosestObservation,           // the nearest order statistic to n p, the even one at a tie
    InterpolatedInvertedCdf,      // alpha 0, beta 1
    Hazen,                        // alpha = beta = 1/2 (MATLAB's quantile and prctile)
    Weibull,                      // alpha = beta = 0
    Linear,                       // alpha = beta = 1 (NumPy's default)
    MedianUnbiased,               // alpha = beta = 1/3
    NormalUnbiased,               // alpha = beta = 3/8
};

// The method's name: "inverted-cdf", "hazen", "linear", "median-unbiased" ...
const char* MethodName(PercentileMethod method);
// A method by its name or its type number ("1" to "9").
std::optional<PercentileMethod> MethodFromName(std::string_view name);
// "linear, hazen, ..., or a type number 1 to 9", for messages and help.
std::string MethodNamesText();

// A percent from 0 to 100, held as the decimal it is written as (28, 99.5,
// 0.25): digits / 10^scale. Made from a double, it is the shortest decimal
// that reads back as that double, so every percent written with at most 15
// significant digits is held exactly, and n p is exact in the ranks below.
// Values outside 0..100 are clamped.
class Percent {
public:
    explicit Percent(double percent);

    double Value() const { return m_value; }
    std::uint64_t Digits() const { return m_digits; }
    int Scale() const { return m_scale; }

private:
    double m_value;
    std::uint64_t m_digits = 0;
    int m_scale = 0;
};

// The order statistics a percentile needs: with the values sorted ascending,
// 0-based indices `lower` <= `upper` (upper is lower or lower + 1) and the
// weight of the upper one; the percentile is Blend(x[lower], x[upper], weight).
struct OrderStatistics {
    std::size_t lower = 0;
    std::size_t upper = 0;
    double weight = 0;
};

// The order statistics of the percent under the method for n >= 1 values.
// Every rank is computed in exact integer arithmetic: the discontinuous
// types take the definition's rank (p28 of 25 values is the 7th), the
// continuous ones the exact fraction of their rank, rounded once.
OrderStatistics PercentileRanks(std::size_t n, Percent percent, PercentileMethod method);

// a + t (b - a), computed as NumPy's quantile does (from b when t >= 0.5),
// so that t = 0 gives a and t = 1 gives b exactly.
double Blend(double a, double b, double t);

// The percent of `sorted`, which is sorted ascending and not empty.
double PercentileOfSorted(const std::vector<double>& sorted, Percent percent, PercentileMethod method);

// The same for values in any order, found by selection. `values` must not be empty.
double Percentile(std::vector<double> values, Percent percent, PercentileMethod method = PercentileMethod::Linear);

// "p" and the percent in its shortest decimal form: 75 -> "p75",
// 99.5 -> "p99.5", 0.25 -> "p0.25".
std::string PercentileLabel(double percent);

// A comma-separated list of percents from 0 to 100, each digits with an
// optional fraction ("50,75,90,99.5"). Returns them in the order given, or
// nothing with `error` saying what is wrong (an empty item, a value that is
// no such number, out of range, or a label given twice).
std::optional<std::vector<double>> ParsePercentiles(std::string_view text, std::string& error);
