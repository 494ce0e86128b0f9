#include "app/plot/same_file.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// The folder's real path and the last name, or the name as given when the
// folder cannot be resolved.
std::string PlaceOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) == nullptr) return path;
    return std::string(resolved) + "/" + name;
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
