#include "data/safe_write.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "data/path_parts.h"

namespace {

// Keeps errno through the clean-up after a failure, so that it still says why.
class KeptErrno {
public:
    ~KeptErrno() { errno = m_saved; }

private:
    int m_saved = errno;
};

// The mode a new file gets from fopen(..., "w").
mode_t DefaultMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Extended attributes, ACLs among them, that a new file would not have. A
// file system without them has none; an answer we cannot get counts as some.
bool HasAttributes(int fd) {
    const ssize_t size = flistxattr(fd, nullptr, 0);
    return size > 0 || (size < 0 && errno != ENOTSUP);
}

// A file of ours that a new file in its place would match in everything but
// the content and the inode number.
bool NewFileCouldReplace(int fd, const struct stat& old) {
    return old.st_nlink == 1 && old.st_uid == geteuid() && !HasAttributes(fd);
}

// Gives the new file the old one's group and mode; true when it then has
// them, and no attributes of its own (a folder's default ACL).
bool MatchOldFile(int fd, const struct stat& old) {
    struct stat made {};
    if (fstat(fd, &made) != 0) return false;
    if (made.st_gid != old.st_gid && fchown(fd, uid_t(-1), old.st_gid) != 0) return false;
    if (fchmod(fd, old.st_mode & 07777) != 0 || fstat(fd, &made) != 0) return false;
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid && made.st_mode == old.st_mode &&
           !HasAttributes(fd);
}

// Everything, from `offset` on, or at the descriptor's own offset when it is negative.
bool WriteAll(int fd, const std::string& content, off_t offset) {
    std::size_t done = 0;
    while (done < content.size()) {
        const char* from = content.data() + done;
        const std::size_t left = content.size() - done;
        const ssize_t n = offset < 0 ? write(fd, from, left) : pwrite(fd, from, left, offset + off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Room for `size` bytes before any old byte is overwritten: within the file
// size limit, then the blocks reserved (the size stays as it is), or where
// that is not supported, enough free space.
bool ReserveRoom(int fd, off_t size) {
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    if (size == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) return false;
    struct stat info {};
    struct statvfs space {};
    if (fstat(fd, &info) != 0 || fstatvfs(fd, &space) != 0) return false;
    using Bytes = unsigned long long;
    const Bytes free = Bytes(space.f_bavail) * Bytes(space.f_frsize);
    if (size > info.st_size && Bytes(size - info.st_size) > free) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

bool WriteInPlace(int fd, const std::string& content) {
    const off_t size = off_t(content.size());
    return ReserveRoom(fd, size) && WriteAll(fd, content, 0) && ftruncate(fd, size) == 0 && fsync(fd) == 0;
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::string path) : m_path(std::move(path)) {}

SafeFileWriter::SafeFileWriter(int descriptor) : m_fd(descriptor), m_ownsFd(false), m_way(Way::Stream) {}

SafeFileWriter::~SafeFileWriter() { Discard(); }

bool SafeFileWriter::Open() {
    if (!m_ownsFd) return true;
    if (m_fd >= 0) return false;
    struct stat named {};
    if (lstat(m_path.c_str(), &named) != 0) {
        if (errno != ENOENT) return false;
        m_fd = MakeTemp(nullptr);
        return m_fd >= 0;
    }
    return OpenExisting(S_ISLNK(named.st_mode));
}

// Opening for writing is the test that the file may be written at all. A
// symbolic link is followed, as writing through it would, and written in
// place: a link to a file, into /proc/self/fd or /dev must stay what it is.
bool SafeFileWriter::OpenExisting(bool throughLink) {
    const int follow = throughLink ? O_CREAT : O_NOFOLLOW;
    do {
        m_fd = open(m_path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | follow, 0666);
    } while (m_fd < 0 && errno == EINTR);
    struct stat opened {};
    if (m_fd < 0 || fstat(m_fd, &opened) != 0) {
        Discard();
        return false;
    }
    m_way = Way::InPlace;
    if (!S_ISREG(opened.st_mode)) {
        m_way = Way::Stream;
    } else if (!throughLink && NewFileCouldReplace(m_fd, opened)) {
        const int temp = MakeTemp(&opened);
        if (temp >= 0) {
            close(m_fd);
            m_fd = temp;
            m_way = Way::Replace;
        }
    }
    return true;
}

// A temporary file beside the target, with what the old file has or, for a
// new name, what a new file gets. -1 when none can be made so.
int SafeFileWriter::MakeTemp(const struct stat* old) {
    std::string name = FolderOf(m_path) + "/.quivale-save-XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    if (old != nullptr ? MatchOldFile(fd, *old) : fchmod(fd, DefaultMode()) == 0) {
        m_tempPath = name;
        return fd;
    }
    KeptErrno kept;
    close(fd);
    unlink(name.c_str());
    return -1;
}

bool SafeFileWriter::Write(const char* text) { return Write(text, std::strlen(text)); }

bool SafeFileWriter::Write(const void* data, std::size_t size) {
    if (m_fd < 0 || m_failed) return false;
    try {
        m_content.append(static_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        m_failed = true;
    }
    return !m_failed;
}

bool SafeFileWriter::Commit() {
    bool ok = m_fd >= 0 && !m_failed && PutContent();
    ok = CloseTarget(ok);
    if (ok && !m_tempPath.empty()) {
        ok = std::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
        if (ok) m_tempPath.clear();
    }
    Discard();
    return ok;
}

bool SafeFileWriter::PutContent() {
    switch (m_way) {
    case Way::Replace: return WriteAll(m_fd, m_content, 0) && fsync(m_fd) == 0;
    case Way::InPlace: return WriteInPlace(m_fd, m_content);
    case Way::Stream: return WriteAll(m_fd, m_content, -1);
    }
    return false;
}

// Closing is a step that can fail too (a file system that reports late).
bool SafeFileWriter::CloseTarget(bool ok) {
    if (m_fd < 0 || !m_ownsFd) return ok;
    const int fd = m_fd;
    m_fd = -1;
    if (ok) return close(fd) == 0;
    KeptErrno kept;
    close(fd);
    return false;
}

void SafeFileWriter::Discard() {
    KeptErrno kept;
    if (m_fd >= 0 && m_ownsFd) close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}
