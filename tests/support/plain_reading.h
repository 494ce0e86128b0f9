// The text files read the plain way, one character at a time with the line
// buffer and strtok-style cutting: what the fast readers must agree with.
#pragma once

#include <string>
#include <vector>

// Each line piece (bufferSize - 1 characters at most) as its fields, at most
// `maxFields` of them.
std::vector<std::vector<std::string>> PlainPieces(const std::string& content, int bufferSize, int maxFields);
