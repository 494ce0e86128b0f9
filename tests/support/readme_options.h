// The options the README documents for a program, to hold them against the
// program's --help.
#pragma once

#include <set>
#include <string>

// The part of `readme` from the line that begins with `from` up to the
// first `to` after it (or the end); empty when `from` is not there.
std::string ReadmePart(const std::string& readme, const std::string& from, const std::string& to);

// The long options (--name) that the rows of the tables in `part` name in
// their first column: "| `--map IMAGE` |", "| `-h, --help`, `-v, --version` |".
std::set<std::string> TableOptions(const std::string& part);

// Every long option (--name) that `text` names anywhere.
std::set<std::string> LongOptions(const std::string& text);

// Where the README and `help` disagree, a line each: an option a table row
// of `tables` names that `help` does not, an option `help` names that
// `documented` (the tables with the usage forms and text around them) does
// not. Empty when they agree.
std::string OptionsDisagreement(const std::string& tables, const std::string& documented, const std::string& help);
