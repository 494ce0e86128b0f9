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
// A value goes first into the bin of its exponent, a 64-bit integer of
// mantissas (one add, no carry); at the latest every 1023 values the bins
// touched are carried into the pieces.
class ExactSum {
public:
    // Adds a finite value; a value that is not finite leaves the sum not finite.
    void Add(double value) {
        AddToBins(value);
        if (++m_inBins == kMostInBins) Flush();
    }
    // The same for a caller that flushes at least every kMostInBins values.
    void AddToBins(double value) {
        std::uint64_t bits;
        static_assert(sizeof bits == sizeof value);
        __builtin_memcpy(&bits, &value, sizeof bits);
        const unsigned exponent = unsigned(bits >> 52) & 0x7ff;
        const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(exponent != 0) << 52);
        m_finite = m_finite && exponent != 0x7ff;
        // The value is mantissa * 2^(bin - 1074); negated without a branch (the
        // signs of errors are a coin's): (m ^ -1) + 1 = -m.
        const unsigned bin = exponent == 0 ? 0 : exponent - 1;
        const std::int64_t negative = -std::int64_t(bits >> 63);
        m_bins[bin] += (std::int64_t(mantissa) ^ negative) - negative;
        m_touched |= std::uint64_t(1) << (bin / 32);
    }
    void Add(const ExactSum& other);
    // Carries the bins into the pieces.
    void Flush();

    bool Finite() const { return m_finite; }
    // The sum, rounded to the nearest double (or not finite).
    double Value() const;

    static constexpr std::size_t kPieces = 70;
    static constexpr unsigned kMostInBins = 1023;  // mantissas below 2^53: 1023 of them fit in 63 bits
    // Each piece within [0, 2^32) but the last, which keeps the sign; the bins empty.
    std::array<std::int64_t, kPieces> Pieces() const;

private:
    static constexpr unsigned kBins = 2046;  // the exponents of finite doubles, subnormals with the smallest
    static constexpr unsigned kFlushesBeforeCarry = 1u << 20;
    void Carry();

    std::array<std::int64_t, kBins> m_bins{};
    std::array<std::int64_t, kPieces> m_pieces{};
    std::uint64_t m_touched = 0;  // bit k: a bin among 32k .. 32k + 31 holds something
    unsigned m_inBins = 0;
    unsigned m_flushes = 0;
    bool m_finite = true;
};

class VectorSums {
public:
    // One row's error vector, estimate minus truth.
    void Add(double dx, double dy) {
        m_x.AddToBins(dx);
        m_y.AddToBins(dy);
        AddProduct(m_xx, dx, dx);
        AddProduct(m_yy, dy, dy);
        AddProduct(m_xy, dx, dy);
        // Each sum takes at most two values a row.
        if (++m_rows % (ExactSum::kMostInBins / 2) == 0) Flush();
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
    // a * b exactly, as its double and that double's rounding error, by
    // Dekker's product: each factor split in two halves of 26 bits, whose
    // products are exact. Plain operations the compiler inlines (built for
    // any x86-64, fma is a call into libm for every product of every row).
    // Exact unless a factor exceeds 2^995 or the error falls below 2^-1022.
    static void AddProduct(ExactSum& sum, double a, double b) {
        const double product = a * b;
        const auto split = [](double v, double& high, double& low) {
            const double c = 134217729.0 * v;  // 2^27 + 1
            high = c - (c - v);
            low = v - high;
        };
        double ah, al, bh, bl;
        split(a, ah, al);
        split(b, bh, bl);
        sum.AddToBins(product);
        sum.AddToBins(((ah * bh - product) + ah * bl + al * bh) + al * bl);
    }
    void Flush();

    std::uint64_t m_rows = 0;
    ExactSum m_x, m_y, m_xx, m_yy, m_xy;
};
