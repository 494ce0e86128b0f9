#include "data/percentile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

using M = PercentileMethod;
// Ranks are products of up to 17 decimal digits and a 64-bit count: 128 bits hold them.
__extension__ using Wide = __int128;

struct MethodEntry {
    PercentileMethod method;
    const char* name;
    // The continuous types' alpha and beta, in 24ths (1/3 = 8/24, 3/8 = 9/24).
    int alpha24, beta24;
};
constexpr MethodEntry kMethods[] = {
    {M::InvertedCdf, "inverted-cdf", 0, 0},
    {M::AveragedInvertedCdf, "averaged-inverted-cdf", 0, 0},
    {M::ClosestObservation, "closest-observation", 0, 0},
    {M::InterpolatedInvertedCdf, "interpolated-inverted-cdf", 0, 24},
    {M::Hazen, "hazen", 12, 12},
    {M::Weibull, "weibull", 0, 0},
    {M::Linear, "linear", 24, 24},
    {M::MedianUnbiased, "median-unbiased", 8, 8},
    {M::NormalUnbiased, "normal-unbiased", 9, 9},
};

const MethodEntry& EntryOf(PercentileMethod method) {
    for (const MethodEntry& entry : kMethods)
        if (entry.method == method) return entry;
    return kMethods[6];
}

// The most decimals a Percent keeps, so that every product below fits in 128 bits.
constexpr int kMaxScale = 34;

Wide PowerOfTen(int exponent) {
    Wide power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// floor(a / b) for b > 0.
Wide FloorDivide(Wide a, Wide b) {
    const Wide quotient = a / b;
    return (a % b != 0 && a < 0) ? quotient - 1 : quotient;
}

OrderStatistics One(Wide index, std::size_t n) {
    const auto at = std::size_t(std::clamp<Wide>(index, 0, Wide(n) - 1));
    return {at, at, 0};
}

// Types 1-3 from n p = np / q exactly (q > 0), with 1-based order statistics
// x[j] held as 0-based index j - 1 and clamped to the ends.
OrderStatistics Discontinuous(std::size_t n, Wide np, Wide q, PercentileMethod method) {
    const Wide j = FloorDivide(np, q);  // floor(n p)
    const bool whole = np % q == 0;
    switch (method) {
    case M::InvertedCdf:  // x[ceil(n p)]
        return One(whole ? j - 1 : j, n);
    case M::AveragedInvertedCdf: {  // (x[j] + x[j + 1]) / 2 where n p = j is whole
        if (!whole) return One(j, n);
        const OrderStatistics low = One(j - 1, n), high = One(j, n);
        return {low.lower, high.lower, low.lower == high.lower ? 0.0 : 0.5};
    }
    default: {  // closest observation: j = floor(n p - 1/2); x[j] if n p - 1/2 = j and j even, else x[j + 1]
        const Wide shifted = 2 * np - q, twice = 2 * q;
        const Wide k = FloorDivide(shifted, twice);
        const bool tie = shifted % twice == 0;
        return One(tie && k % 2 == 0 ? k - 1 : k, n);
    }
    }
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

const char* MethodName(PercentileMethod method) { return EntryOf(method).name; }

std::optional<PercentileMethod> MethodFromName(std::string_view name) {
    for (const MethodEntry& entry : kMethods)
        if (name == entry.name) return entry.method;
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') return PercentileMethod(name[0] - '0');
    return std::nullopt;
}

std::string MethodNamesText() {
    std::string text;
    for (const MethodEntry& entry : kMethods) text += std::string(entry.name) + ", ";
    return text + "or a type number 1 to 9";
}

Percent::Percent(double percent) : m_value(std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0)) {
    if (m_value == 0) return;
    // The shortest decimal of the value, d.ddddde[+-]XX: its digits and their scale.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, m_value, std::chars_format::scientific);
    const std::string_view decimal(text, std::size_t(written.ptr - text));
    const std::size_t e = decimal.find('e');
    int mantissaDecimals = 0;
    for (std::size_t i = 0; i < e; ++i) {
        if (decimal[i] == '.') continue;
        m_digits = m_digits * 10 + std::uint64_t(decimal[i] - '0');
        if (i > 1) ++mantissaDecimals;
    }
    m_scale = mantissaDecimals - std::atoi(std::string(decimal.substr(e + 1)).c_str());
    for (; m_scale < 0; ++m_scale) m_digits *= 10;
    // Below 1e-17 % the last digits cannot move any rank of a vector that fits in memory.
    for (; m_scale > kMaxScale; --m_scale) m_digits /= 10;
}

OrderStatistics PercentileRanks(std::size_t n, Percent percent, PercentileMethod method) {
    if (n <= 1) return {};
    const Wide q = 100 * PowerOfTen(percent.Scale());  // p = digits / q
    const Wide d = Wide(percent.Digits());
    if (method <= M::ClosestObservation) return Discontinuous(n, d * Wide(n), q, method);
    // 1-based rank h = p (n + 1 - alpha - beta) + alpha, here 0-based and in
    // 24ths: 24 q (h - 1) = d (24 n + 24 - A - B) + (A - 24) q.
    const MethodEntry& entry = EntryOf(method);
    const Wide numerator = d * (24 * Wide(n) + 24 - entry.alpha24 - entry.beta24) + (entry.alpha24 - 24) * q;
    const Wide denominator = 24 * q;
    const Wide lower = FloorDivide(numerator, denominator);
    if (lower < 0) return {};
    if (lower >= Wide(n) - 1) return One(Wide(n) - 1, n);
    const Wide remainder = numerator - lower * denominator;
    return {std::size_t(lower), std::size_t(lower) + 1, double(remainder) / double(denominator)};
}

double Blend(double a, double b, double t) {
    const double difference = b - a;
    return t >= 0.5 ? b - difference * (1 - t) : a + difference * t;
}

double PercentileOfSorted(const std::vector<double>& sorted, Percent percent, PercentileMethod method) {
    const OrderStatistics at = PercentileRanks(sorted.size(), percent, method);
    return at.weight == 0 ? sorted[at.lower] : Blend(sorted[at.lower], sorted[at.upper], at.weight);
}

double Percentile(std::vector<double> values, Percent percent, PercentileMethod method) {
    const OrderStatistics at = PercentileRanks(values.size(), percent, method);
    const auto lower = values.begin() + std::ptrdiff_t(at.lower);
    std::nth_element(values.begin(), lower, values.end());
    if (at.upper == at.lower || at.weight == 0) return *lower;
    return Blend(*lower, *std::min_element(lower + 1, values.end()), at.weight);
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
