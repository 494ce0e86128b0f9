// The sums the error vector's figures need (bias, covariance, ellipse),
// gathered row by row without keeping the rows: a points file of 10^8 rows
// gets them while it is read. Every sum is kept exactly, so it is the same
// whatever the order of the rows and however many threads gathered parts
// of it, and the figures are worked out from the exact sums, each rounded
// once.
#pragma once

#include <array>
#include <cstdint>

#include "data/metric_set.h"

// A sum of doubles kept exactly: a fixed-point number over the whole range of
// doubles, 2^-1074 to beyond 2^2048, in 32-bit pieces each held in 64 bits.
class ExactSum {
public:
    // Adds a finite value; a value that is not finite leaves the sum not finite.
    void Add(double value) {
        std::uint64_t bits;
        static_assert(sizeof bits == sizeof value);
        __builtin_memcpy(&bits, &value, sizeof bits);
        const unsigned exponent = unsigned(bits >> 52) & 0x7ff;
        std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
        if (exponent == 0x7ff) {
            m_finite = false;
            return;
        }
        if (exponent != 0) mantissa |= std::uint64_t(1) << 52;
        if (mantissa == 0) return;
        // The value is mantissa * 2^(shift - 1074).
        const unsigned shift = exponent == 0 ? 0 : exponent - 1;
        // mantissa << (shift % 32), 53 to 84 bits, in three 32-bit pieces.
        const unsigned within = shift % 32;
        const std::uint64_t low = mantissa << within, high = within == 0 ? 0 : mantissa >> (64 - within);
        const std::int64_t p0 = std::int64_t(low & 0xffffffffu), p1 = std::int64_t(low >> 32), p2 = std::int64_t(high);
        std::int64_t* at = &m_pieces[shift / 32];
        if (bits >> 63) {
            at[0] -= p0, at[1] -= p1, at[2] -= p2;
        } else {
            at[0] += p0, at[1] += p1, at[2] += p2;
        }
        if (++m_added == kAddsBeforeCarry) Carry();
    }
    void Add(const ExactSum& other);

    bool Finite() const { return m_finite; }
    // The sum, rounded to the nearest double (or not finite).
    double Value() const;

    // Each piece within [0, 2^32) but the last, which keeps the sign.
    void Carry();

    static constexpr std::size_t kPieces = 70;
    const std::array<std::int64_t, kPieces>& Pieces() const { return m_pieces; }

private:
    // Each addition moves a piece by less than 2^32: 2^30 of them fit in 63 bits.
    static constexpr std::uint32_t kAddsBeforeCarry = std::uint32_t(1) << 30;
    std::array<std::int64_t, kPieces> m_pieces{};
    std::uint32_t m_added = 0;
    bool m_finite = true;
};

class VectorSums {
public:
    // One row's error vector, estimate minus truth.
    void Add(double dx, double dy) {
        ++m_rows;
        m_x.Add(dx);
        m_y.Add(dy);
        AddProduct(m_xx, dx, dx);
        AddProduct(m_yy, dy, dy);
        AddProduct(m_xy, dx, dy);
    }
    // The rows of another part (of a file read in threads).
    void Add(const VectorSums& other);

    std::uint64_t Rows() const { return m_rows; }

    // The figures of the rows: the bias (the sums over n), the covariance
    // (n sum xy - sum x sum y) / (n (n - 1)), 0 for one row, each correctly
    // rounded from the exact sums, and the ellipse from the covariance. A
    // figure whose sums are not finite (a square beyond the doubles) is NaN.
    // At least one row.
    VectorFigures Figures() const;

private:
    // a * b exactly, as its double and the rounding error of that double.
    static void AddProduct(ExactSum& sum, double a, double b) {
        const double product = a * b;
        sum.Add(product);
        sum.Add(__builtin_fma(a, b, -product));
    }

    std::uint64_t m_rows = 0;
    ExactSum m_x, m_y, m_xx, m_yy, m_xy;
};
