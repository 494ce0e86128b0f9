// Which cell of a regular grid a coordinate falls in, computed exactly from
// the numbers as written: floor((x - origin) / size) on the decimal values
// of the texts, never on their nearest binary doubles (0.15 / 0.05 is
// 2.9999999999999996 in doubles, but lies on the edge of cell 3).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A decimal number as written: (-1)^negative * digits * 10^exponent, the
// digits without leading or trailing zeros ("" for zero).
struct DecimalText {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

// The decimal value of a text that ParseNumber takes (an optional sign,
// digits with an optional fraction, an optional exponent); nothing for any
// other text.
std::optional<DecimalText> ParseDecimal(std::string_view text);

// Cells beyond this either way are all the same: outside any 32-bit plan.
inline constexpr std::int64_t kFarCell = std::int64_t(1) << 62;

// A decimal of at most 18 digits, held in a machine word.
struct NarrowDecimal {
    bool negative = false;
    std::uint64_t digits = 0;
    std::int64_t exponent = 0;
};

// A grid's origin and cell size, as written; `size` is above 0.
class GridAxis {
public:
    GridAxis(DecimalText origin, DecimalText size);

    // floor((x - origin) / size), clamped to [-kFarCell, kFarCell].
    std::int64_t CellOf(std::string_view x) const;
    std::int64_t CellOf(const DecimalText& x) const;

private:
    DecimalText m_origin;
    DecimalText m_size;
    bool m_narrow = false;  // both fit in a machine word
    NarrowDecimal m_narrowOrigin, m_narrowSize;
};
