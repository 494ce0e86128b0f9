// Numbers written in the input files, read strictly: the whole text must be
// the number, or it is refused (unlike the results file's atoi rule, which
// takes what it can).
#pragma once

#include <string_view>

// An integer: an optional sign and decimal digits, within 32 bits.
bool ParseInteger(std::string_view text, int& value);

// A finite decimal number: an optional sign, digits with an optional
// fraction (either part may be missing, not both), an optional exponent:
// "12", "-0.5", ".5", "1e-3". No blanks, no "inf", "nan" or hexadecimal.
bool ParseNumber(std::string_view text, double& value);
