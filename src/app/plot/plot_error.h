// What stops a run of quivale-plot: the exit code and the one line that says
// why. Thrown where it is found, shown by main.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "data/input_result.h"

constexpr int kExitOk = 0;
constexpr int kExitFile = 1;   // a file could not be read or written
constexpr int kExitUsage = 2;  // the arguments make no sense

class PlotError : public std::runtime_error {
public:
    PlotError(int exitCode, const std::string& message)
        : std::runtime_error(message), m_exitCode(exitCode), m_message(message) {}
    int ExitCode() const { return m_exitCode; }
    // The whole line, with any NUL byte a name or a field brought (what() ends at the first).
    const std::string& Message() const { return m_message; }

private:
    int m_exitCode;
    std::string m_message;
};

inline PlotError UsageError(const std::string& message) { return PlotError(kExitUsage, message); }

// "<what> '<path>': <reason>", e.g. "cannot read results file 'a.txt': No such file or directory".
inline PlotError FileError(const std::string& what, const std::string& path, const std::string& reason) {
    return PlotError(kExitFile, what + " '" + path + "': " + reason);
}

// What a data reader read, or its problem thrown as a PlotError (kExitFile)
// with its line: the one place where a reader's answer becomes the run's
// exception.
template <typename T>
T Accepted(InputResult<T> result) {
    if (!result) throw PlotError(kExitFile, result.Problem().Message());
    return std::move(result).Value();
}
