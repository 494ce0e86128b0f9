// The SHA-256 of a file's bytes, so that a figure can be traced to the exact
// input it was computed from. Through nettle.
#pragma once

#include <optional>
#include <string>

// The digest as 64 lowercase hex digits; nothing when the file cannot be
// read or is not a regular file (a pipe has no lasting content to name).
std::optional<std::string> FileSha256(const std::string& path);

// The digest of bytes in memory.
std::string Sha256Hex(const std::string& bytes);
