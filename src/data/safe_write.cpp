#include "data/safe_write.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a new file gets from fopen(..., "w").
mode_t DefaultMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

CSafeFileWriter::CSafeFileWriter(std::string path) : m_path(std::move(path)) {}

CSafeFileWriter::~CSafeFileWriter() { Discard(); }

bool CSafeFileWriter::Open() {
    // A link is followed, as writing through it would.
    struct stat info {};
    if (lstat(m_path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(m_path.c_str(), resolved) != nullptr) m_path = resolved;
    }
    const bool exists = stat(m_path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        // A device or pipe is written in place; it cannot be replaced.
        m_file = std::fopen(m_path.c_str(), "w");
        return m_file != nullptr;
    }
    std::string pattern = FolderOf(m_path) + "/.quivale-save-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    m_tempPath = name.data();
    if (fchmod(fd, exists ? (info.st_mode & 07777) : DefaultMode()) != 0 ||
        (m_file = fdopen(fd, "w")) == nullptr) {
        if (m_file == nullptr) close(fd);
        Discard();
        return false;
    }
    return true;
}

bool CSafeFileWriter::Write(const char* text) { return Write(text, std::strlen(text)); }

bool CSafeFileWriter::Write(const void* data, std::size_t size) {
    if (m_file == nullptr || m_failed) return false;
    if (size > 0 && std::fwrite(data, 1, size, m_file) != size) m_failed = true;
    return !m_failed;
}

bool CSafeFileWriter::Commit() {
    if (m_file == nullptr) return false;
    bool ok = !m_failed && std::fflush(m_file) == 0 && !std::ferror(m_file);
    if (ok && !m_tempPath.empty()) ok = fsync(fileno(m_file)) == 0;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    ok = ok && closed;
    if (ok && !m_tempPath.empty()) {
        ok = std::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
        if (ok) m_tempPath.clear();
    }
    Discard();
    return ok;
}

void CSafeFileWriter::Discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}
