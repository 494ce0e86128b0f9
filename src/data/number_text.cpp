/*
 * Converts between text and numbers with from_chars and to_chars, which ignore the locale, and
 * with snprintf where a printf format is wanted. The parsers return false on refusal, but may
 * already have written to value: "12x" is refused after 12 was stored.
 */
#include "data/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

std::string_view WithoutPlus(std::string_view text) {
    return !text.empty() && text[0] == '+' ? text.substr(1) : text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseInteger(std::string_view text, int& value) {
    const std::string_view digits = WithoutPlus(text);
    // from_chars takes a minus sign only; a second sign is refused.
    if (digits.empty() || digits[0] == '+' || (digits[0] == '-' && text[0] == '+')) return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

bool ParseNumber(std::string_view text, double& value) {
    const std::string_view number = WithoutPlus(text);
    // The minus is skipped only if no plus was removed before it, so "+-5" is refused at its '-'.
    const std::size_t first = !number.empty() && number[0] == '-' && text[0] != '+' ? 1 : 0;
    // A digit or a point must come first: this keeps out "inf", "nan" and signs twice.
    if (number.size() <= first || !(IsDigit(number[first]) || number[first] == '.')) return false;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    return error == std::errc() && end == number.data() + number.size() && std::isfinite(value);
}

std::string NumberText(const char* format, double value) {
    // The first call only measures. The second is given one byte more than the text's size, for
    // the terminating NUL, which falls on the string's own.
    const int length = std::snprintf(nullptr, 0, format, value);
    std::string text(std::size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

std::string ExactNumber(double value) {
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ec == std::errc() ? written.ptr : digits);
}

std::string ShortNumber(double value, int decimals) {
    // NaN fails this comparison and takes the fixed format below.
    if (std::fabs(value) >= 1e7) return NumberText("%.3g", value);
    const char* formats[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f"};
    // Decimals outside 0 to 4 are brought to the nearer limit, which keeps the index inside the
    // array.
    return NumberText(formats[std::clamp(decimals, 0, 4)], value);
}
