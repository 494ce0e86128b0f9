// A line as a program prints it for a person: one line whatever a file's
// name or a field held. Control characters and DEL (a line break, a NUL that
// would end the line early) are written as escapes (\n, \r, \t, \0, \xHH);
// every other byte stays as it is.
#pragma once

#include <string>
#include <string_view>

std::string Printable(std::string_view text);
