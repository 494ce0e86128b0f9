// A path's folder and its last name, and the path as it names the file from
// anywhere.
#pragma once

#include <unistd.h>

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

// A relative path joined to the current folder ("r.txt" -> "/home/me/r.txt"),
// an absolute one as it is; no "." or ".." is taken out, so it names the
// same file through links. The path as given when the folder is unknown.
inline std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char folder[4096];
    if (getcwd(folder, sizeof folder) == nullptr) return path;
    return std::string(folder) + "/" + path;
}
