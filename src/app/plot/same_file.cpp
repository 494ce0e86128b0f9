#include "app/plot/same_file.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

#include "data/path_parts.h"

namespace {

// The folder's real path and the last name, or the name as given when the
// folder cannot be resolved.
std::string PlaceOf(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(FolderOf(path).c_str(), resolved) == nullptr) return path;
    return std::string(resolved) + "/" + NameOf(path);
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    struct stat infoA {};
    struct stat infoB {};
    const bool hasA = stat(a.c_str(), &infoA) == 0;
    const bool hasB = stat(b.c_str(), &infoB) == 0;
    if (hasA && hasB) return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    if (hasA != hasB) return false;
    return PlaceOf(a) == PlaceOf(b);
}
