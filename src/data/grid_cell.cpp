/*
 * Finds the cell of an evenly spaced axis that a coordinate falls in, floor((x - origin) / size),
 * working on the decimals as written and not on doubles, so rounding cannot move a point across a
 * cell's edge. ParseDecimal turns text into digits and a power of ten. GridAxis keeps its origin
 * and size in that form and, when they are short enough, in a 64-bit one too. CellOf tries 128-bit
 * arithmetic first and falls back on BigCell; both clamp to kFarCell, so the route does not change
 * the answer.
 */
#include "data/grid_cell.h"

#include <algorithm>
#include <utility>

#include <gmp.h>

#include "data/number_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

__extension__ typedef __int128 Wide;

constexpr int kWideDigits = 38;   // every 38-digit number fits in 127 bits
constexpr int kNarrowDigits = 18; // every 18-digit number fits in 63 bits

Wide PowerOfTen(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// floor(a / b) for b > 0.
Wide FloorDivide(Wide a, Wide b) {
    Wide q = a / b;
    // Integer division truncates towards zero: -5 / 10 gives 0 where the floor is -1, so an
    // inexact negative quotient goes down by one.
    if (a % b != 0 && a < 0) --q;
    return q;
}

std::int64_t Clamped(Wide cell) {
    return std::int64_t(std::clamp<Wide>(cell, -Wide(kFarCell), Wide(kFarCell)));
}

using Narrow = NarrowDecimal;

bool ToNarrow(const DecimalText& d, Narrow& n) {
    if (d.digits.size() > std::size_t(kNarrowDigits)) return false;
    n = {d.negative, 0, d.exponent};
    for (char c : d.digits) n.digits = n.digits * 10 + std::uint64_t(c - '0');
    return true;
}

// The value digits * 10^shift with its sign, when it has at most 38 digits.
bool Scaled(const Narrow& d, std::int64_t shift, Wide& value) {
    if (d.digits == 0) {
        value = 0;
        return true;
    }
    // 18 digits and a shift of 20 make 38, the most Wide is sure to hold. The shift is not
    // negative here, since low is at most the exponent of each nonzero number.
    if (shift > kWideDigits - kNarrowDigits) return false;
    const Wide v = Wide(d.digits) * PowerOfTen(int(shift));
    value = d.negative ? -v : v;
    return true;
}

// floor((x - origin) / size) when every number fits in 128 bits over the
// smallest power of ten among them.
bool NarrowCell(const Narrow& x, const Narrow& origin, const Narrow& size, std::int64_t& cell) {
    std::int64_t low = size.exponent;
    // A zero is left out: its exponent says nothing about its value, and could needlessly lower
    // low and push the other shifts past their limit.
    if (x.digits != 0) low = std::min(low, x.exponent);
    if (origin.digits != 0) low = std::min(low, origin.exponent);
    Wide num = 0, off = 0, den = 0;
    // Two 38-digit numbers of opposite sign can lie further apart than 127 bits reach, hence the
    // checked subtraction. On false the caller takes the GMP route.
    if (!Scaled(x, x.exponent - low, num) || !Scaled(origin, origin.exponent - low, off) ||
        !Scaled(size, size.exponent - low, den) || __builtin_sub_overflow(num, off, &num))
        return false;
    cell = Clamped(FloorDivide(num, den));
    return true;
}

// The general case, in GMP integers: the numbers have many digits, or
// exponents far apart.
class Big {
public:
    Big() { mpz_init(m_value); }
    ~Big() { mpz_clear(m_value); }
    // Each Big owns its GMP memory; a plain copy would have it freed twice.
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    mpz_t& Get() { return m_value; }

private:
    mpz_t m_value;
};

void SetScaled(mpz_t out, const DecimalText& d, std::int64_t shift) {
    // A zero returns before its shift is used: low ignores zeros, so the shift may be negative and
    // would become a huge unsigned power.
    if (d.digits.empty()) {
        mpz_set_ui(out, 0);
        return;
    }
    mpz_set_str(out, d.digits.c_str(), 10);
    Big power;
    mpz_ui_pow_ui(power.Get(), 10, static_cast<unsigned long>(shift));
    mpz_mul(out, out, power.Get());
    if (d.negative) mpz_neg(out, out);
}

std::int64_t BigCell(const DecimalText& x, const DecimalText& origin, const DecimalText& size, std::int64_t low) {
    Big num, off, den;
    SetScaled(num.Get(), x, x.exponent - low);
    SetScaled(off.Get(), origin, origin.exponent - low);
    SetScaled(den.Get(), size, size.exponent - low);
    mpz_sub(num.Get(), num.Get(), off.Get());
    mpz_fdiv_q(num.Get(), num.Get(), den.Get());
    Big far;
    mpz_set_si(far.Get(), kFarCell);
    // Compared while still a GMP integer, because mpz_get_si does not keep the value of a number
    // too large for a long.
    if (mpz_cmp(num.Get(), far.Get()) > 0) return kFarCell;
    mpz_neg(far.Get(), far.Get());
    if (mpz_cmp(num.Get(), far.Get()) < 0) return -kFarCell;
    return mpz_get_si(num.Get());
}

}  // namespace

std::optional<DecimalText> ParseDecimal(std::string_view text) {
    double checked = 0;
    if (!ParseNumber(text, checked)) return std::nullopt;
    DecimalText d;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') d.negative = text[i++] == '-';
    std::int64_t fractionDigits = 0;
    bool inFraction = false;
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            inFraction = true;
            continue;
        }
        if (!(d.digits.empty() && text[i] == '0')) d.digits += text[i];
        // A leading zero of the fraction still moves the point.
        if (inFraction) ++fractionDigits;
    }
    std::int64_t exponent = 0;
    if (i < text.size()) {  // e or E, then a signed exponent: ParseNumber took it, so it is short
        ++i;
        bool negative = false;
        if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
        for (; i < text.size(); ++i) exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1 << 30);
        if (negative) exponent = -exponent;
    }
    // "-12.50" has given the digits 1250 and two fraction digits, so the exponent is -2; dropping
    // the last zero below makes them 125 and -1.
    d.exponent = exponent - fractionDigits;
    const std::size_t last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) return DecimalText{};  // zero, whatever its sign
    d.exponent += std::int64_t(d.digits.size() - last - 1);
    d.digits.resize(last + 1);
    return d;
}

GridAxis::GridAxis(DecimalText origin, DecimalText size) : m_origin(std::move(origin)), m_size(std::move(size)) {
    // If either number is too long, m_narrow is false and the narrow copies are not used.
    m_narrow = ToNarrow(m_origin, m_narrowOrigin) && ToNarrow(m_size, m_narrowSize);
}

std::int64_t GridAxis::CellOf(std::string_view x) const {
    // Most coordinates are a few digits with a point: no text is made of them.
    Narrow n;
    std::size_t i = 0;
    if (!x.empty() && (x[0] == '-' || x[0] == '+')) n.negative = x[i++] == '-';
    int count = 0, fraction = 0;
    bool point = false, digit = false, simple = m_narrow;
    for (; simple && i < x.size(); ++i) {
        const char c = x[i];
        if (c == '.' && !point) {
            point = true;
        } else if (IsDigit(c) && count < kNarrowDigits) {
            digit = true;
            // Leading zeros do not count towards the 18 digits, as they leave n.digits at 0.
            if (n.digits != 0 || c != '0') ++count;
            n.digits = n.digits * 10 + std::uint64_t(c - '0');
            fraction += point ? 1 : 0;
        } else {
            simple = false;
        }
    }
    std::int64_t cell = 0;
    n.exponent = -fraction;
    // "-0.05" with origin 0 and size 0.1 has digits 5 and exponent -2, so low is -2, the division
    // is -5 by 10 and the cell is -1.
    if (simple && digit && NarrowCell(n, m_narrowOrigin, m_narrowSize, cell)) return cell;
    const std::optional<DecimalText> value = ParseDecimal(x);
    // Text that is no number gives cell 0, the same as a point in the first cell.
    return value ? CellOf(*value) : 0;
}

std::int64_t GridAxis::CellOf(const DecimalText& x) const {
    Narrow n;
    std::int64_t cell = 0;
    if (m_narrow && ToNarrow(x, n) && NarrowCell(n, m_narrowOrigin, m_narrowSize, cell)) return cell;
    std::int64_t low = m_size.exponent;
    if (!x.digits.empty()) low = std::min(low, x.exponent);
    if (!m_origin.digits.empty()) low = std::min(low, m_origin.exponent);
    return BigCell(x, m_origin, m_size, low);
}
