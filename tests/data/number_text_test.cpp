/*
 * Pins which texts ParseInteger and ParseNumber accept and which they refuse. Both return whether
 * the whole text is a number and hand the value back through a reference, so each test runs a
 * table of good texts and then one of bad texts.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "data/number_text.h"

namespace {

TEST(ParseInteger, TakesASignAndDigitsWithin32Bits) {
    const std::pair<const char*, int> good[] = {{"0", 0},   {"+7", 7}, {"-7", -7}, {"007", 7},
                                                {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}};
    for (const auto& [text, expected] : good) {
        // Starts at a value that no good text stands for, so "0" passes only if the parser writes
        // its result.
        int value = 1;
        EXPECT_TRUE(ParseInteger(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    for (const char* bad : {"", "+", "-", "+-1", "-+1", "--1", "1.0", "1e3", " 1", "1 ", "0x10", "2147483648",
                            "-2147483649", "1a"}) {
        int value = 0;
        EXPECT_FALSE(ParseInteger(bad, value)) << bad;
    }
}

TEST(ParseNumber, TakesFiniteDecimalsOnly) {
    const std::pair<const char*, double> good[] = {{"12", 12},    {"-0.5", -0.5}, {"+0.5", 0.5}, {".5", 0.5},
                                                   {"-.5", -0.5}, {"5.", 5},      {"1e-3", 1e-3}, {"2.5E2", 250},
                                                   {"-0", 0}};
    for (const auto& [text, expected] : good) {
        double value = 1;
        EXPECT_TRUE(ParseNumber(text, value)) << text;
        EXPECT_DOUBLE_EQ(value, expected) << text;
    }
    // 1e400 has the right form but exceeds the largest double, so it is refused like inf.
    for (const char* bad : {"", ".", "-", "+", "+-1", "--1", "inf", "-inf", "nan", "infinity", "0x1p3", "1e",
                            "1e400", " 1", "1 ", "1,5", "abc", "1.2.3"}) {
        double value = 0;
        EXPECT_FALSE(ParseNumber(bad, value)) << bad;
    }
}

}  // namespace
