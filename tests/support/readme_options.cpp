/*
 * Collects `--name` options from text with one regular expression and compares the sets in both
 * directions: table rows against the help, and the help against all the documented text.
 */
#include "support/readme_options.h"

#include <regex>
#include <sstream>

std::string ReadmePart(const std::string& readme, const std::string& from, const std::string& to) {
    // The newline pins `from` to the start of a line; start + 1 then leaves it out of the result.
    const std::size_t start = readme.find("\n" + from);
    if (start == std::string::npos) return {};
    // Searching past `from` lets `to` be a text that `from` itself contains, such as a heading
    // mark.
    const std::size_t end = readme.find(to, start + 1 + from.size());
    return readme.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

std::set<std::string> LongOptions(const std::string& text) {
    // Not the middle of a word or of a longer option (a--b, ---x).
    static const std::regex option("(^|[^A-Za-z0-9_-])(--[a-z][a-z0-9-]*)");
    std::set<std::string> found;
    // Group 2 is the option without the character matched before it.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert((*it)[2]);
    return found;
}

std::set<std::string> TableOptions(const std::string& part) {
    std::set<std::string> found;
    std::istringstream lines(part);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        // For "| `--map IMAGE` | text |" the cell ends at 15, and 13 characters from 2 are
        // searched.
        const std::size_t cellEnd = line.find(" |", 2);
        for (const std::string& option : LongOptions(line.substr(2, cellEnd - 2))) found.insert(option);
    }
    return found;
}

std::string OptionsDisagreement(const std::string& tables, const std::string& documented, const std::string& help) {
    const std::set<std::string> inHelp = LongOptions(help), inReadme = LongOptions(documented);
    std::string problems;
    for (const std::string& option : TableOptions(tables))
        if (inHelp.count(option) == 0) problems += option + ": a row of the README's table, not in --help\n";
    for (const std::string& option : inHelp)
        if (inReadme.count(option) == 0) problems += option + ": in --help, not in the README\n";
    return problems;
}
