// Runs another program to its end (or to a time limit) and keeps what it
// printed: for tests of whole executables.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct ProgramRun {
    bool started = false;
    bool timedOut = false;  // killed at the time limit
    int exitCode = -1;      // when it exited
    int signal = 0;         // when a signal ended it
    std::string out;
    std::string err;
};

// `env` changes the environment of the program: a value sets the variable,
// std::nullopt removes it. Standard input is empty.
ProgramRun RunProgram(const std::vector<std::string>& argv,
                      const std::map<std::string, std::optional<std::string>>& env = {}, int timeoutSeconds = 30);
