// What the tests of quivale-plot's options share: a failure as a case of a
// table (the exit code and the first line), checked together with the rule
// that a failed run writes nothing and leaves every file as it was.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plot_tool_run.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

struct ToolFailure {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string message;  // in the first line on standard error
};

inline void PrintTo(const ToolFailure& c, std::ostream* os) { *os << c.name; }

inline int CountLines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Every file of the folder and of its folders, with its content.
inline std::map<std::string, std::string> FolderContent(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : ListFolder(folder)) {
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            for (const auto& [inner, content] : FolderContent(path)) files[name + "/" + inner] = content;
        } else {
            files[name] = ReadFile(path);
        }
    }
    return files;
}

// Runs the case in `folder` and checks the exit code, the one line (and the
// hint for usage errors), and that no file was made, changed or removed.
inline void ExpectFailure(const ToolFailure& c, const std::string& folder) {
    const auto before = FolderContent(folder);
    const ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first.rfind("quivale-plot: ", 0), 0u) << first;
    EXPECT_NE(first.find(c.message), std::string::npos) << first;
    EXPECT_EQ(CountLines(run.err), c.exitCode == 2 ? 2 : 1) << run.err;
    if (c.exitCode == 2) {
        EXPECT_NE(run.err.find("Try 'quivale-plot --help'"), std::string::npos);
    }
    EXPECT_EQ(FolderContent(folder), before);
}

// Results rows "0 0 d 0", one per error: their distances are the errors.
inline std::string RowsOfErrors(const std::vector<int>& errors) {
    std::string text;
    for (int e : errors) text += "0 0 " + std::to_string(e) + " 0\n";
    return text;
}
