// The Python peers of the figure tests: Debian's own python3 (the one
// python3-numpy and python3-scipy install for) runs a script over a file of
// cases, one line of numbers a case, and prints one line of numbers a case.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kPython = "/usr/bin/python3";

// The values as one line of "%.17g" numbers (they read back exactly).
std::string NumberLine(const std::vector<double>& values);
// The numbers of a line; "nan" and "none" read as NaN.
std::vector<double> ParseNumberLine(const std::string& line);

// Writes `input` to a file in the current folder, runs `script` on it and
// returns its output lines; an empty list with the failure added to the test
// when Python or its packages are missing or the script fails.
std::vector<std::string> RunPythonPeer(const std::string& script, const std::string& input, int timeoutSeconds = 120);

// |a - b| relative to the larger of |a|, |b| and `scale`; 0 when equal (NaNs too).
double RelativeDifference(double a, double b, double scale = 0);
