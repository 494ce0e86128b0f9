// Which names stand for one of this process's own descriptors: the entries
// of its descriptor folder, reached by name (/proc/self/fd/N), through the
// usual links (/dev/fd/N, /dev/stdout) or through links of one's own.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "data/safe_write.h"
#include "data/path_parts.h"

namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

bool AllDigits(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// This process's descriptor folder, or one of its threads': /proc/PID/fd or
// /proc/PID/task/TID/fd, as the kernel names them once resolved.
bool IsOwnDescriptorFolder(const std::string& folder) {
    const std::string process = "/proc/" + std::to_string(getpid());
    if (folder == process + "/fd") return true;
    const std::string tasks = process + "/task/";
    if (folder.rfind(tasks, 0) != 0 || folder.size() < tasks.size() + 4) return false;
    const std::string rest = folder.substr(tasks.size());
    const std::size_t slash = rest.find('/');
    return slash != std::string::npos && AllDigits(rest.substr(0, slash)) && rest.substr(slash) == "/fd";
}

std::string LinkTarget(const std::string& path) {
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || std::size_t(n) >= target.size()) return {};
    target.resize(std::size_t(n));
    return target;
}

}  // namespace

// Each step resolves the folder (which takes /dev/fd and /proc/self to the
// process's own folder), then looks at the last name: an entry of the
// descriptor folder is the answer, a link is followed, anything else is a
// file of its own.
int DescriptorNamedBy(const std::string& path) {
    if (path.empty()) return -1;
    std::string at = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        char resolved[PATH_MAX];
        if (realpath(FolderOf(at).c_str(), resolved) == nullptr) return -1;
        const std::string folder = resolved;
        const std::string name = NameOf(at);
        if (AllDigits(name) && IsOwnDescriptorFolder(folder)) {
            const int fd = std::atoi(name.c_str());
            return fcntl(fd, F_GETFD) != -1 ? fd : -1;
        }
        const std::string whole = (folder == "/" ? "" : folder) + "/" + name;
        struct stat info {};
        if (lstat(whole.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return -1;
        const std::string target = LinkTarget(whole);
        if (target.empty()) return -1;
        at = target[0] == '/' ? target : folder + "/" + target;
    }
    return -1;
}
