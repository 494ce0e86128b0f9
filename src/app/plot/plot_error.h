// What stops a run of quivale-plot: the exit code and the one line that says
// why. Thrown where it is found, shown by main.
#pragma once

#include <stdexcept>
#include <string>

constexpr int kExitOk = 0;
constexpr int kExitFile = 1;   // a file could not be read or written
constexpr int kExitUsage = 2;  // the arguments make no sense

class PlotError : public std::runtime_error {
public:
    PlotError(int exitCode, const std::string& message) : std::runtime_error(message), m_exitCode(exitCode) {}
    int ExitCode() const { return m_exitCode; }

private:
    int m_exitCode;
};

inline PlotError UsageError(const std::string& message) { return PlotError(kExitUsage, message); }

// "<what> '<path>': <reason>", e.g. "cannot read results file 'a.txt': No such file or directory".
inline PlotError FileError(const std::string& what, const std::string& path, const std::string& reason) {
    return PlotError(kExitFile, what + " '" + path + "': " + reason);
}
