// quivale-plot run as a program, as a user runs it: in the current folder,
// with nothing that would give it a display.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_program.h"

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Given a `redirect` (">out") or a `setup` ("ulimit -f 1;"), the tool runs
// under /bin/sh with them.
inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& redirect = "",
                       const std::string& setup = "") {
    std::vector<std::string> argv{QUIVALE_PLOT_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    if (!redirect.empty() || !setup.empty()) {
        std::string command = setup + " exec";
        for (const std::string& arg : argv) command += " '" + arg + "'";
        argv = {"/bin/sh", "-c", command + " " + redirect};
    }
    const ProgramRun program = RunProgram(
        argv, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}});
    ToolRun run;
    if (!program.started || program.timedOut) {
        ADD_FAILURE() << "cannot run " << QUIVALE_PLOT_EXE << " to its end: " << program.err;
        return run;
    }
    run.exitCode = program.signal != 0 ? 128 + program.signal : program.exitCode;
    run.out = program.out;
    run.err = program.err;
    return run;
}
