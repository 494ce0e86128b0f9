// A program's arguments read with Qt's command-line parser, for tools without
// windows: options, values and positional arguments as plain strings. Help
// and version are ordinary switches here; the program decides what to print.
// Strings go in and come out as the bytes given: a file name need not be
// valid UTF-8.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CCommandLine {
public:
    // The application object lives as long as this (none is made when the
    // program already has one); it needs no display.
    CCommandLine(int& argc, char** argv, const std::string& description);
    ~CCommandLine();
    CCommandLine(const CCommandLine&) = delete;
    CCommandLine& operator=(const CCommandLine&) = delete;

    // A switch, or an option that takes a value when `valueName` is given.
    void AddOption(const std::vector<std::string>& names, const std::string& description,
                   const std::string& valueName = "");
    void AddPositional(const std::string& name, const std::string& description);

    // False on an unknown option or a missing value; Error() says which.
    bool Parse();
    std::string Error() const;

    bool IsSet(const std::string& name) const;
    // Every value given to the option, in order.
    std::vector<std::string> Values(const std::string& name) const;
    std::vector<std::string> Positionals() const;

    std::string HelpText() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
