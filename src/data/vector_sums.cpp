/*
 * Takes exact sums from exponent bins to rounded figures. Flush spreads each touched bin over
 * 32-bit pieces, and Carry brings the pieces back into range. Pieces does both on a copy, so
 * reading a sum leaves it unchanged. ToBig joins the pieces into one GMP integer, and
 * RoundedQuotient makes the division and the rounding to a double. Value and Figures rest on that
 * pair, and give NaN for a sum marked not finite.
 */
#include "data/vector_sums.h"

#include <cmath>
#include <limits>

#include <gmp.h>

#include "data/error_vector.h"

namespace {

constexpr long kUnit = -1074;  // the sums count in units of 2^-1074, the smallest double

// A GMP integer that frees itself.
struct Big {
    mpz_t v;
    Big() { mpz_init(v); }
    ~Big() { mpz_clear(v); }
    // A copy would share the limbs, and both destructors would clear them.
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
};

// The exact sum as an integer count of 2^-1074.
void ToBig(const ExactSum& sum, mpz_t into) {
    const auto pieces = sum.Pieces();
    // Only the last piece carries a sign; the others lie in [0, 2^32), which mpz_add_ui needs.
    // With two pieces, -1 and then 2^32 - 1 give -2^32 + 2^32 - 1 = -1.
    mpz_set_si(into, long(pieces.back()));
    for (std::size_t i = pieces.size() - 1; i-- > 0;) {
        mpz_mul_2exp(into, into, 32);
        mpz_add_ui(into, into, static_cast<unsigned long>(pieces[i]));
    }
}

// num / den * 2^exponent, den > 0, rounded to the nearest double (ties to
// even): a quotient of 54 to 56 bits, then 53 of them with the rest and the
// remainder deciding. (A result below 2^-1022 is rounded once more.)
double RoundedQuotient(const mpz_t num, const mpz_t den, long exponent) {
    if (mpz_sgn(num) == 0) return 0.0;
    Big a, q, r;
    mpz_abs(a.v, num);
    // Scales the numerator so that the quotient has 55 or 56 bits, whatever the operands' sizes.
    // For 3 / 2 both have 2 bits, so k = 55 and the quotient is 3 * 2^54, of 56 bits.
    const long k = 55 - (long(mpz_sizeinbase(a.v, 2)) - long(mpz_sizeinbase(den, 2)));
    bool sticky = false;
    if (k >= 0) {
        mpz_mul_2exp(a.v, a.v, static_cast<mp_bitcnt_t>(k));
    } else {
        // The right shift loses the low -k bits; a set bit among them must still break a tie.
        sticky = mpz_scan1(a.v, 0) < static_cast<mp_bitcnt_t>(-k);
        mpz_fdiv_q_2exp(a.v, a.v, static_cast<mp_bitcnt_t>(-k));
    }
    mpz_tdiv_qr(q.v, r.v, a.v, den);
    sticky = sticky || mpz_sgn(r.v) != 0;
    const unsigned long whole = mpz_get_ui(q.v);
    // 2 or 3, so `half` is at least 2. For 3 / 2 it is 3: the mantissa is 3 * 2^51, and scaling by
    // 2^(3 - 55) gives 1.5.
    const int drop = int(mpz_sizeinbase(q.v, 2)) - 53;
    unsigned long mantissa = whole >> drop;
    const unsigned long rest = whole & ((1ul << drop) - 1), half = 1ul << (drop - 1);
    // Rounding up may reach 2^53, which a double still holds exactly.
    if (rest > half || (rest == half && (sticky || (mantissa & 1)))) ++mantissa;
    const double value = std::ldexp(double(mantissa), int(drop - k + exponent));
    return mpz_sgn(num) < 0 ? -value : value;
}

constexpr double kNotFinite = std::numeric_limits<double>::quiet_NaN();

// Turns an overflow to infinity in ldexp into NaN.
double FiniteOr(double value) { return std::isfinite(value) ? value : kNotFinite; }

}  // namespace

void ExactSum::Flush() {
    // Each turn clears the lowest set bit, so only groups of 32 bins that received a value are
    // scanned.
    for (std::uint64_t touched = m_touched; touched != 0; touched &= touched - 1) {
        const unsigned group = unsigned(__builtin_ctzll(touched));
        for (unsigned bin = 32 * group; bin < 32 * group + 32 && bin < kBins; ++bin) {
            const std::int64_t value = m_bins[bin];
            if (value == 0) continue;
            m_bins[bin] = 0;
            // |value| < 2^63 at bit `bin`: three pieces, with their sign.
            const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
            const unsigned within = bin % 32;
            // Shifting a 64-bit value by 64 is undefined, hence the case for 0. Value 3 in bin 63
            // has within = 31: low is 3 * 2^31, which puts 2^31 in piece 1 and 1 in piece 2.
            const std::uint64_t low = magnitude << within, high = within == 0 ? 0 : magnitude >> (64 - within);
            const std::int64_t sign = value < 0 ? -1 : 1;
            std::int64_t* at = &m_pieces[bin / 32];
            at[0] += sign * std::int64_t(low & 0xffffffffu);
            at[1] += sign * std::int64_t(low >> 32);
            at[2] += sign * std::int64_t(high);
        }
    }
    m_touched = 0;
    m_inBins = 0;
    // A flush moves a piece by less than 2^38 (34 bins reach it): 2^24 of them fit.
    if (++m_flushes == kFlushesBeforeCarry) Carry();
}

void ExactSum::Carry() {
    for (std::size_t i = 0; i + 1 < kPieces; ++i) {
        // A piece of -1 carries -1: it becomes 2^32 - 1 and the next piece loses 1.
        const std::int64_t carry = m_pieces[i] >> 32;  // rounds down: the piece stays in [0, 2^32)
        m_pieces[i] -= carry * (std::int64_t(1) << 32);
        m_pieces[i + 1] += carry;
    }
    m_flushes = 0;
}

std::array<std::int64_t, ExactSum::kPieces> ExactSum::Pieces() const {
    ExactSum flushed = *this;
    flushed.Flush();
    flushed.Carry();
    return flushed.m_pieces;
}

void ExactSum::Add(const ExactSum& other) {
    // Empties this sum's own bins; the other's are emptied in the copy that Pieces makes.
    Flush();
    const std::array<std::int64_t, kPieces> pieces = other.Pieces();
    for (std::size_t i = 0; i < kPieces; ++i) m_pieces[i] += pieces[i];
    m_finite = m_finite && other.m_finite;
    Carry();
}


double ExactSum::Value() const {
    if (!m_finite) return kNotFinite;
    Big sum, one;
    ToBig(*this, sum.v);
    mpz_set_ui(one.v, 1);
    return FiniteOr(RoundedQuotient(sum.v, one.v, kUnit));
}

void VectorSums::Flush() {
    // The rows enter through AddToBins, which does not count, so VectorSums::Add calls this every
    // 511 rows: at most 1022 values a bin, within the 1023 allowed.
    for (ExactSum* sum : {&m_x, &m_y, &m_xx, &m_yy, &m_xy}) sum->Flush();
}

void VectorSums::Add(const VectorSums& other) {
    // The jump in the row count cannot delay a flush too long: each ExactSum::Add below empties
    // the bins, and the next multiple of 511 is at most 511 rows away.
    m_rows += other.m_rows;
    m_x.Add(other.m_x);
    m_y.Add(other.m_y);
    m_xx.Add(other.m_xx);
    m_yy.Add(other.m_yy);
    m_xy.Add(other.m_xy);
}

VectorFigures VectorSums::Figures() const {
    Big x, y, n;
    ToBig(m_x, x.v);
    ToBig(m_y, y.v);
    mpz_set_ui(n.v, static_cast<unsigned long>(m_rows));
    const auto mean = [&](const ExactSum& sum, const mpz_t value) {
        return sum.Finite() ? FiniteOr(RoundedQuotient(value, n.v, kUnit)) : kNotFinite;
    };
    // (n sum ab - sum a sum b) / (n (n - 1)): in units of 2^-2148, the
    // products' sum lifted by 2^1074 to the square of the sums' unit.
    const auto covariance = [&](const ExactSum& products, const ExactSum& a, const mpz_t sumA, const ExactSum& b,
                                const mpz_t sumB) {
        if (m_rows < 2) return 0.0;
        if (!products.Finite() || !a.Finite() || !b.Finite()) return kNotFinite;
        Big numerator, lifted, denominator;
        ToBig(products, lifted.v);
        mpz_mul_2exp(lifted.v, lifted.v, static_cast<mp_bitcnt_t>(-kUnit));
        // Nothing is rounded before the final division, so close terms cancel without loss. For dx
        // of 1 and 3: 2 * 10 - 4 * 4 = 4, over 2 * 1, gives 2.
        mpz_mul(numerator.v, lifted.v, n.v);
        mpz_submul(numerator.v, sumA, sumB);
        mpz_sub_ui(denominator.v, n.v, 1);
        mpz_mul(denominator.v, denominator.v, n.v);
        return FiniteOr(RoundedQuotient(numerator.v, denominator.v, 2 * kUnit));
    };
    VectorFigures v;
    v.biasX = mean(m_x, x.v);
    v.biasY = mean(m_y, y.v);
    // A NaN bias passes through, as mean returns no infinity, for which hypot would ignore the
    // NaN.
    v.bias = std::hypot(v.biasX, v.biasY);
    v.covXX = covariance(m_xx, m_x, x.v, m_x, x.v);
    v.covXY = covariance(m_xy, m_x, x.v, m_y, y.v);
    v.covYY = covariance(m_yy, m_y, y.v, m_y, y.v);
    const Ellipse ellipse = ErrorEllipse95({v.covXX, v.covXY, v.covYY});
    // One covariance that is not finite voids all three ellipse figures.
    const bool finite = std::isfinite(v.covXX) && std::isfinite(v.covXY) && std::isfinite(v.covYY);
    v.ell95A = finite ? ellipse.a : kNotFinite;
    v.ell95B = finite ? ellipse.b : kNotFinite;
    v.ell95Deg = finite ? ellipse.degrees : kNotFinite;
    return v;
}
