#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "data/grid_cell.h"

namespace {

GridAxis Axis(const std::string& origin, const std::string& size) {
    return GridAxis(*ParseDecimal(origin), *ParseDecimal(size));
}

// value / 10^places as plain decimal text: 1234, 2 -> "12.34".
std::string Decimal(std::int64_t value, int places) {
    std::string digits = std::to_string(std::llabs(value));
    if (digits.size() <= std::size_t(places)) digits.insert(0, std::size_t(places) + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.size() - std::size_t(places), ".");
    return (value < 0 ? "-" : "") + digits;
}

struct Resolution {
    std::int64_t units;  // in 10^-places metres
    int places;
};

// The resolutions the README names, on origins on and off their grid: every
// cell edge x = ox + k r lies in cell k, a step of the last digit below it
// in cell k - 1 (in doubles, 0.15 / 0.05 gives 2.9999999999999996).
TEST(GridAxis, PutsEveryEdgeOfADecimalGridInTheCellItStarts) {
    const Resolution resolutions[] = {{1, 2}, {2, 2}, {25, 3}, {5, 2}, {1, 1}, {2, 1}, {25, 2}, {5, 1}, {1, 0}};
    const std::int64_t origins[] = {0, -125000, 30, -7};  // in 10^-4 metres
    for (const Resolution& r : resolutions) {
        const int places = 4 + 2;  // room for a step below every edge
        const std::int64_t scale = [&] {
            std::int64_t s = 1;
            for (int i = r.places; i < places; ++i) s *= 10;
            return s;
        }();
        const std::string size = Decimal(r.units, r.places);
        for (std::int64_t origin4 : origins) {
            const std::int64_t origin = origin4 * 100;  // in 10^-6
            const GridAxis axis = Axis(Decimal(origin, places), size);
            int wrong = 0;
            for (std::int64_t k = -400; k <= 400 && wrong < 3; ++k) {
                const std::int64_t edge = origin + k * r.units * scale;
                const std::int64_t onEdge = axis.CellOf(Decimal(edge, places));
                const std::int64_t below = axis.CellOf(Decimal(edge - 1, places));
                // More digits move a negative edge down, a positive one up.
                const std::int64_t beyond = axis.CellOf(Decimal(edge, places) + "000001");
                if (onEdge != k || below != k - 1 || beyond != (edge < 0 ? k - 1 : k)) {
                    ++wrong;
                    ADD_FAILURE() << "size " << size << " origin " << Decimal(origin, places) << " edge "
                                  << Decimal(edge, places) << ": " << below << " " << onEdge << " " << beyond
                                  << " for " << k;
                }
            }
        }
    }
}

TEST(GridAxis, ReadsEveryFormOfNumberExactly) {
    const GridAxis axis = Axis("-12.5", "0.05");
    const std::pair<const char*, std::int64_t> cases[] = {
        {"0.15", 253},            // (0.15 + 12.5) / 0.05 = 253 exactly
        {"+.15", 253},
        {"15e-2", 253},
        {"1.5E-1", 253},
        {"0.1499999999999999999999999999999999999999", 252},  // more digits than 128 bits hold
        {"0.1500000000000000000000000000000000000001", 253},
        {"-12.5", 0},
        {"-12.50000000000000000000000000000000000000000001", -1},
        {"-0", 250},
        {"0", 250},
        {"1e300", kFarCell},
        {"-1e300", -kFarCell},
        {"4.9e-324", 250},
    };
    for (const auto& [x, cell] : cases) EXPECT_EQ(axis.CellOf(x), cell) << x;
}

TEST(GridAxis, TakesFarApartExponentsAndTinyCells) {
    EXPECT_EQ(Axis("0", "1e-300").CellOf("3e-300"), 3);
    EXPECT_EQ(Axis("0", "1e-300").CellOf("2.9999e-300"), 2);
    EXPECT_EQ(Axis("1e-300", "1e-300").CellOf("1"), kFarCell);
    EXPECT_EQ(Axis("0", "3").CellOf("-1"), -1);   // floor, not truncation
    EXPECT_EQ(Axis("0", "3").CellOf("-3"), -1);
    EXPECT_EQ(Axis("0", "3").CellOf("-3.0000000000000000000001"), -2);
}

TEST(ParseDecimal, KeepsTheDigitsAndRefusesWhatIsNoNumber) {
    const DecimalText d = *ParseDecimal("-0012.3400e+3");
    EXPECT_TRUE(d.negative);
    EXPECT_EQ(d.digits, "1234");
    EXPECT_EQ(d.exponent, 1);
    EXPECT_EQ(ParseDecimal("0.000").value().digits, "");
    for (const char* bad : {"", "-", ".", "1e", "inf", "nan", "0x10", "1,5", " 1", "--1", "1e400"})
        EXPECT_FALSE(ParseDecimal(bad).has_value()) << bad;
}

}  // namespace
