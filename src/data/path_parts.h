// A path's folder and its last name.
#pragma once

#include <string>

// "a/b/c.txt" -> "a/b", "/c.txt" -> "/", "c.txt" -> ".".
inline std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "a/b/c.txt" -> "c.txt", "c.txt" -> "c.txt".
inline std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
