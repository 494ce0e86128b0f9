// Whether two names lead to one file, through links, "..", hard links and
// all: outputs must never land on an input.
#pragma once

#include <string>

// True when both name the same file (same device and inode), or, when either
// does not exist yet, the same place in the same real folder.
bool SameFile(const std::string& a, const std::string& b);
