/*
 * Computes percentiles by three methods and handles the text around them: method names, labels and
 * comma-separated lists. Each method turns the fraction p into a position in the sorted values;
 * two of them interpolate there through AtRank, the third picks an existing value.
 * ParsePercentiles yields percents from 0 to 100, while the computing functions take fractions
 * from 0 to 1, so the caller divides by 100 in between.
 */
#include "data/percentile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

struct MethodEntry {
    PercentileMethod method;
    const char* name;
};
constexpr MethodEntry kMethods[] = {
    {PercentileMethod::Linear, "linear"},
    {PercentileMethod::Hazen, "hazen"},
    {PercentileMethod::InvertedCdf, "inverted-cdf"},
};

// The value at the 0-based rank h, linear between neighbours, the end
// values beyond the ends.
double AtRank(const std::vector<double>& sorted, double rank) {
    // Written as a negation so that NaN also ends here; the cast below is undefined for NaN and
    // for ranks of -1 or less.
    if (!(rank > 0)) return sorted.front();
    const auto lower = std::size_t(rank);
    // Keeps sorted[lower + 1] inside the list: with 4 values, rank 3 already returns the last one.
    if (lower + 1 >= sorted.size()) return sorted.back();
    const double fraction = rank - double(lower);
    return sorted[lower] + fraction * (sorted[lower + 1] - sorted[lower]);
}

// Stricter than from_chars, which would also take "-5", "1e2" or "inf". Digits are needed on both
// sides of a point, so ".5" and "5." are refused; without a point, "1" fills in for the fraction
// and passes.
bool IsPlainDecimal(std::string_view text) {
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? "1" : text.substr(dot + 1);
    const auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(whole) && digits(fraction);
}

}  // namespace

const char* MethodName(PercentileMethod method) {
    for (const MethodEntry& entry : kMethods)
        if (entry.method == method) return entry.name;
    return "";
}

std::optional<PercentileMethod> MethodFromName(std::string_view name) {
    for (const MethodEntry& entry : kMethods)
        if (name == entry.name) return entry.method;
    return std::nullopt;
}

double PercentileOfSorted(const std::vector<double>& sorted, double p, PercentileMethod method) {
    p = std::clamp(p, 0.0, 1.0);
    const auto n = double(sorted.size());
    // For 10, 20, 30, 40 and p = 0.75: Linear has rank 3 * 0.75 = 2.25 and gives 32.5; Hazen has
    // rank 3 - 0.5 = 2.5 and gives 35; InvertedCdf has index ceil(3) - 1 = 2 and gives 30.
    switch (method) {
    case PercentileMethod::Linear:
        return AtRank(sorted, (n - 1) * p);
    case PercentileMethod::Hazen:
        return AtRank(sorted, n * p - 0.5);
    case PercentileMethod::InvertedCdf:
        // At p = 0 the index would be -1, so it is raised to 0 while still a double, before the
        // unsigned cast.
        return sorted[std::min(std::size_t(std::max(std::ceil(n * p) - 1, 0.0)), sorted.size() - 1)];
    }
    return sorted.front();
}

double Percentile(std::vector<double> values, double p, PercentileMethod method) {
    std::sort(values.begin(), values.end());
    return PercentileOfSorted(values, p, method);
}

std::string PercentileLabel(double percent) {
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed);
    return "p" + std::string(digits, written.ec == std::errc() ? written.ptr : digits);
}

std::optional<std::vector<double>> ParsePercentiles(std::string_view text, std::string& error) {
    std::vector<double> percents;
    std::vector<std::string> labels;
    // The <= lets a last empty item be seen: after "50," start equals the size, and the item there
    // is refused. Empty text is refused the same way. After the last item start is size + 1, which
    // ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        double percent = 0;
        if (!IsPlainDecimal(item) || std::from_chars(item.data(), item.data() + item.size(), percent).ec != std::errc() ||
            percent > 100) {
            error = item.empty() ? "an empty item in '" + std::string(text) + "'"
                                 : "'" + std::string(item) + "' is not a percent from 0 to 100";
            return std::nullopt;
        }
        const std::string label = PercentileLabel(percent);
        // Labels are compared, not the texts, so "75,75.0" is refused: both would be named p75.
        if (std::find(labels.begin(), labels.end(), label) != labels.end()) {
            error = "'" + std::string(item) + "' gives " + label + " a second time";
            return std::nullopt;
        }
        labels.push_back(label);
        percents.push_back(percent);
    }
    return percents;
}
