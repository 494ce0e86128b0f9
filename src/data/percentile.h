// Percentiles of a list of values by the three usual definitions, and the
// labels and lists of percentiles the outputs use ("p75", "p99.5").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class PercentileMethod {
    // Hyndman-Fan type 7, NumPy's default: with the n values sorted x[0..n-1],
    // rank h = (n - 1) p, result x[floor h] + (h - floor h) (x[floor h + 1] - x[floor h]).
    Linear,
    // Hyndman-Fan type 5, MATLAB's quantile and prctile: x[k] stands at
    // probability (k + 0.5) / n; linear between, the end values outside.
    Hazen,
    // Hyndman-Fan type 1: the smallest value with at least a fraction p of
    // the values at or below it, x[max(ceil(n p) - 1, 0)].
    InvertedCdf,
};

// "linear", "hazen", "inverted-cdf".
const char* MethodName(PercentileMethod method);
std::optional<PercentileMethod> MethodFromName(std::string_view name);

// The fraction p (0..1, clamped) of `sorted`, which is sorted ascending and
// not empty.
double PercentileOfSorted(const std::vector<double>& sorted, double p, PercentileMethod method);

// The same for values in any order. `values` must not be empty.
double Percentile(std::vector<double> values, double p, PercentileMethod method = PercentileMethod::Linear);

// "p" and the percent in its shortest decimal form: 75 -> "p75",
// 99.5 -> "p99.5", 0.25 -> "p0.25".
std::string PercentileLabel(double percent);

// A comma-separated list of percents from 0 to 100, each digits with an
// optional fraction ("50,75,90,99.5"). Returns them in the order given, or
// nothing with `error` saying what is wrong (an empty item, a value that is
// no such number, out of range, or a label given twice).
std::optional<std::vector<double>> ParsePercentiles(std::string_view text, std::string& error);
