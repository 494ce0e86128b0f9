// Numbers as text, both ways. Read strictly, as the input files write them:
// the whole text must be the number, or it is refused (unlike the results
// file's atoi rule, which takes what it can). Written in a printf format, or
// as the shortest text that reads back as the same number.
#pragma once

#include <string>
#include <string_view>

// An integer: an optional sign and decimal digits, within 32 bits.
bool ParseInteger(std::string_view text, int& value);

// A finite decimal number: an optional sign, digits with an optional
// fraction (either part may be missing, not both), an optional exponent:
// "12", "-0.5", ".5", "1e-3". No blanks, no "inf", "nan" or hexadecimal.
bool ParseNumber(std::string_view text, double& value);

// One number in printf's `format` (one conversion of a double), however
// long it comes out: NumberText("%.3f", 2.5) is "2.500".
std::string NumberText(const char* format, double value);

// The shortest decimal text that reads back as the same double: "0.05", "1e-07".
std::string ExactNumber(double value);

// A figure as people read it in a chart or a paper's table: `decimals`
// decimals, or three significant digits in exponent form from 1e7 up
// ("1.87", "2.6e+08"), never hundreds of digits.
std::string ShortNumber(double value, int decimals = 2);
