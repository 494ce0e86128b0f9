#include "data/frame_point.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "data/grid_cell.h"
#include "data/number_text.h"

namespace {

// The decimal of a frame number as written, or of its double in a frame made in code.
DecimalText DecimalOf(const std::string& written, double value) {
    return ParseDecimal(written.empty() ? ExactNumber(value) : written).value_or(DecimalText{});
}

mpz_class Scaled(const DecimalText& d, std::int64_t shift) {
    if (d.digits.empty()) return 0;
    mpz_class value(d.digits, 10), power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(shift));
    value *= power;
    return d.negative ? mpz_class(-value) : value;
}

// origin + halves * size / 2, the nearest double; nothing beyond the doubles.
std::optional<double> Along(const DecimalText& origin, const DecimalText& size, std::int64_t halves) {
    // size / 2 = 5 size / 10: the sum is an integer over a power of ten.
    const std::int64_t halfExponent = size.exponent - 1;
    const std::int64_t low = origin.digits.empty() ? halfExponent : std::min(origin.exponent, halfExponent);
    const mpz_class sum = Scaled(origin, origin.exponent - low) +
                          Scaled(size, halfExponent - low) * 5 * mpz_class(static_cast<long>(halves));
    const std::string text = sum.get_str() + "e" + std::to_string(low);
    const double value = std::strtod(text.c_str(), nullptr);  // correctly rounded
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

FramePoint FramePointOf(const PlanFrame& frame, std::int64_t planHeight, std::int64_t halfPixelsRight,
                        std::int64_t halfPixelsDown) {
    const DecimalText size = DecimalOf(frame.resolutionText, frame.resolution);
    return {Along(DecimalOf(frame.originXText, frame.originX), size, halfPixelsRight),
            Along(DecimalOf(frame.originYText, frame.originY), size, 2 * planHeight - halfPixelsDown)};
}
