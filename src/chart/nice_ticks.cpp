/*
 * Chooses round tick values for linear and logarithmic axes and writes their labels. Ticks are
 * built from whole digits and decimal exponents and turned into doubles only at the end, which
 * keeps them from gathering rounding errors. The linear ticks try ever coarser steps until the
 * range fits; the logarithmic ones count decades. TickLabel takes the step along with the value,
 * since the step decides how many digits are shown.
 */
#include "chart/nice_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Quotients within this fraction of a whole number count as whole: 0.7 / 0.1
// is 6.999999999999999 in doubles.
constexpr double kSlack = 1e-9;
constexpr int kLargestExponent = 300;  // of kLargestTickedValue

// Powers of ten up to 1e22 are exact in a double, so a product or quotient
// with one is correctly rounded.
double TimesPowerOfTen(double value, int exponent) {
    if (exponent >= 0 && exponent <= 22) return value * std::pow(10.0, exponent);
    // Divides because negative powers of ten are not exact: 3 / 10 gives 0.3, while 3 * 0.1 gives
    // 0.30000000000000004.
    if (exponent < 0 && exponent >= -22) return value / std::pow(10.0, -exponent);
    return value * std::pow(10.0, exponent);
}

// The decimal exponent of a positive finite number, within the range of
// exponents a double has (no conversion of an infinity to int).
int DecimalExponent(double positive) {
    if (!(positive > 0) || !std::isfinite(positive)) return 0;
    // The slack keeps a logarithm that comes out just under a whole number from falling to the
    // exponent below.
    return int(std::clamp(std::floor(std::log10(positive) + kSlack), -400.0, 400.0));
}

// The step's leading digit (1, 2 or 5) and its power of ten.
struct RoundStep {
    int digit;
    int exponent;
    double Value() const { return TimesPowerOfTen(digit, exponent); }
    // Runs 1, 2, 5, 10: after 0.5, which is {5, -1}, comes {1, 0}.
    RoundStep Next() const { return digit == 1 ? RoundStep{2, exponent} : digit == 2 ? RoundStep{5, exponent}
                                                                                     : RoundStep{1, exponent + 1}; }
};

// Starts at the power of ten at or below `wanted` and climbs: 0.3 tries 0.1 and 0.2 and settles on
// 0.5.
RoundStep FirstStepAtLeast(double wanted) {
    RoundStep step{1, DecimalExponent(wanted)};
    while (step.Value() < wanted * (1 - kSlack)) step = step.Next();
    return step;
}

// Drops a mantissa's trailing zeros and an exponent's '+' and leading zeros:
// "1.50e+08" -> "1.5e8".
std::string ShortExponentForm(const char* text) {
    std::string s = text;
    const auto e = s.find('e');
    if (e == std::string::npos) return s;
    std::string mantissa = s.substr(0, e), exponent = s.substr(e + 1);
    // Only zeros after a decimal point may go; "2.00" becomes "2." and then "2".
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    // The sign is read first, as the next line erases it together with the leading zeros.
    const bool negative = exponent[0] == '-';
    exponent.erase(0, exponent.find_first_not_of("+-0"));
    if (exponent.empty()) return mantissa;
    return mantissa + "e" + (negative ? "-" : "") + exponent;
}

bool Tickable(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestTickedValue; }

}  // namespace

NiceTicks MakeNiceTicks(double low, double high, int maxIntervals, double minStep) {
    // NaN fails the test too. The fallback range passes it, so this calls itself only once.
    if (!Tickable(low) || !Tickable(high)) return MakeNiceTicks(0, 1, maxIntervals);
    const double magnitude = std::max(std::fabs(low), std::fabs(high));
    // The difference is also small when `high` lies below `low`. A range of 5 to 5 becomes 5 to
    // 10, and 0 to 0 becomes 0 to 1.
    if (high - low <= magnitude * 1e-12 || high - low < 1e-300) high = low + std::max(std::fabs(low), 1.0);
    maxIntervals = std::max(maxIntervals, 1);
    if (!(minStep >= 0) || !Tickable(minStep)) minStep = 0;
    RoundStep step = FirstStepAtLeast(std::max((high - low) / maxIntervals, minStep));
    for (;;) {
        const double size = step.Value();
        const double first = std::floor(low / size + kSlack), last = std::ceil(high / size - kSlack);
        // Rounding the ends outwards can add intervals, so the first step may not fit. For 1 to 11
        // in at most 5, step 2 needs 0 to 12, six intervals; step 5 then gives 0, 5, 10, 15.
        if (last - first <= maxIntervals) {
            NiceTicks ticks;
            ticks.step = size;
            // Each tick is computed from its own multiple, not by adding the step to the last one.
            for (int i = 0; i <= int(last - first); ++i)
                ticks.values.push_back(TimesPowerOfTen((first + i) * step.digit, step.exponent));
            return ticks;
        }
        step = step.Next();
    }
}

NiceTicks MakeLogTicks(double low, double high, int maxIntervals) {
    if (!(low > 0) || !(high > low) || !std::isfinite(high)) return MakeLogTicks(1, 10, maxIntervals);
    const int first = std::max(DecimalExponent(low), -kLargestExponent);
    int last = std::min(DecimalExponent(high), kLargestExponent);
    // DecimalExponent rounds down, so a `high` of 300 gives 2 and is raised to 3, for a last tick
    // of 1000.
    if (TimesPowerOfTen(1, last) < high * (1 - kSlack) && last < kLargestExponent) ++last;
    last = std::max(last, first + 1);
    NiceTicks ticks;
    // 1 to 100 gives 1, 2, 5, 10, 20, 50, 100.
    if (last - first <= 2) {
        ticks.step = 0;
        for (int e = first; e < last; ++e)
            for (int digit : {1, 2, 5}) ticks.values.push_back(TimesPowerOfTen(digit, e));
        ticks.values.push_back(TimesPowerOfTen(1, last));
        return ticks;
    }
    // Division rounded up: 13 decades in at most 5 intervals give every third power.
    const int every = (last - first + std::max(maxIntervals, 1) - 1) / std::max(maxIntervals, 1);
    // The remainder of a negative number is negative in C++, hence the second one: from -7 by
    // threes, the start is -9.
    const int start = first - ((first % every) + every) % every;  // a multiple of `every`
    ticks.step = TimesPowerOfTen(1, every);
    for (int e = start;; e += every) {
        ticks.values.push_back(TimesPowerOfTen(1, e));
        if (e >= last) return ticks;
    }
}

std::string TickLabel(double value, double step) {
    if (!std::isfinite(value)) return value > 0 ? "inf" : value < 0 ? "-inf" : "nan";
    // A step of 0 comes from MakeLogTicks with 2s and 5s; the value then serves as its own step,
    // so 0.05 gets two decimals.
    if (!(step > 0) || !std::isfinite(step)) step = std::fabs(value) > 0 ? std::fabs(value) : 1;
    if (std::fabs(value) < step * kSlack) value = 0;
    value += 0.0;  // no "-0"
    const int stepExponent = DecimalExponent(step);
    char text[64];
    if (stepExponent >= -6 && std::fabs(value) < 1e7) {
        std::snprintf(text, sizeof text, "%.*f", std::max(0, -stepExponent), value);
        return text;
    }
    if (value == 0) return "0";
    // Enough digits to tell neighbours apart: 1.5e8 at a step of 5e7 needs 8 - 7 = 1 decimal.
    const int digits = std::max(0, DecimalExponent(std::fabs(value)) - stepExponent);
    std::snprintf(text, sizeof text, "%.*e", std::min(digits, 16), value);
    return ShortExponentForm(text);
}
