/*
 * Passes cases to a Python script and reads its answers back: NumberLine writes a case,
 * RunPythonPeer hands the cases over in files and splits the output, and ParseNumberLine turns a
 * line into numbers.
 */
#include "support/python_peer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_dir.h"

std::string NumberLine(const std::vector<double>& values) {
    std::string text;
    char number[40];
    for (double v : values) {
        std::snprintf(number, sizeof number, "%.17g ", v);
        text += number;
    }
    return text + "\n";
}

std::vector<double> ParseNumberLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> values;
    for (std::string word; in >> word;)
        values.push_back(word == "none" ? std::nan("") : std::strtod(word.c_str(), nullptr));
    return values;
}

std::vector<std::string> RunPythonPeer(const std::string& script, const std::string& input, int timeoutSeconds) {
    WriteFile("peer-cases.txt", input);
    WriteFile("peer.py", script);
    const ProgramRun run = RunProgram({kPython, "peer.py", "peer-cases.txt"}, {}, timeoutSeconds);
    // ADD_FAILURE does not stop the test, so callers must cope with the empty list.
    if (!run.started || run.exitCode != 0) {
        ADD_FAILURE() << "the Python peer failed (tools/deps.sh test installs python3-numpy and python3-scipy): "
                      << run.err;
        return {};
    }
    std::vector<std::string> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
}

double RelativeDifference(double a, double b, double scale) {
    // Settles equal infinities and two zeros before the division; a single NaN gives NaN. With
    // scale 1, 1e-20 against 0 gives 1e-20 instead of 1.
    if (a == b || (std::isnan(a) && std::isnan(b))) return 0;
    return std::abs(a - b) / std::max({std::abs(a), std::abs(b), scale});
}
