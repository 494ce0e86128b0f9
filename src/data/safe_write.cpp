#include "data/safe_write.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>

#include "data/path_parts.h"
#include "data/safe_write_io.h"

namespace {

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

bool Synced(int fd, SyncToDisk sync) { return sync == SyncToDisk::No || fsync(fd) == 0; }

}  // namespace

SafeFileWriter::SafeFileWriter(std::string path, SyncToDisk sync) : m_path(std::move(path)), m_sync(sync) {}

SafeFileWriter::SafeFileWriter(int descriptor) : m_fd(descriptor), m_ownsFd(false), m_way(Way::Stream) {}

SafeFileWriter::~SafeFileWriter() { Discard(); }

bool SafeFileWriter::Open() {
    if (!m_ownsFd) return true;
    if (m_fd >= 0 || !m_tempPath.empty()) return false;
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
    m_device = opened.st_dev;
    m_inode = opened.st_ino;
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
    if (m_fd < 0 || m_failed || m_staged) return false;
    try {
        m_content.append(static_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        m_failed = true;
    }
    return !m_failed;
}

bool SafeFileWriter::StagesBefore(const SafeFileWriter& other) const {
    return std::tie(m_device, m_inode) < std::tie(other.m_device, other.m_inode);
}

// A temporary file is written whole (and closed: a late error shows there);
// a file written in place is locked and its room reserved.
bool SafeFileWriter::Stage() {
    if (m_staged) return true;
    if (m_fd < 0 || m_failed) return false;
    const off_t size = off_t(m_content.size());
    bool ok = false;
    switch (m_way) {
    case Way::Replace:
        ok = ReserveRoom(m_fd, 0, size) && WriteAll(m_fd, m_content, 0) && Synced(m_fd, m_sync);
        ok = CloseTarget(ok);
        break;
    case Way::InPlace: ok = LockWholeFile(m_fd) && ReserveRoom(m_fd, 0, size); break;
    case Way::Stream: ok = StageStream(); break;
    }
    m_failed = !ok;
    m_staged = ok;
    return ok;
}

// A stream into a regular file (standard output sent to one) gets its room
// from where it writes: its offset, or the end when it appends.
bool SafeFileWriter::StageStream() {
    struct stat info {};
    if (fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) return true;
    const int flags = fcntl(m_fd, F_GETFL);
    const off_t at = flags >= 0 && (flags & O_APPEND) ? info.st_size : lseek(m_fd, 0, SEEK_CUR);
    return at < 0 || ReserveRoom(m_fd, at, off_t(m_content.size()));
}

bool SafeFileWriter::Commit() {
    bool ok = Stage() && PutContent();
    ok = CloseTarget(ok);
    if (ok && !m_tempPath.empty()) {
        ok = std::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
        if (ok) m_tempPath.clear();
        if (ok && m_sync == SyncToDisk::Yes) SyncFolder(FolderOf(m_path));
    }
    Discard();
    return ok;
}

bool SafeFileWriter::PutContent() {
    switch (m_way) {
    case Way::Replace: return true;  // written while staged
    case Way::InPlace:
        return WriteAll(m_fd, m_content, 0) && ftruncate(m_fd, off_t(m_content.size())) == 0 &&
               Synced(m_fd, m_sync);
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

std::size_t CommitTogether(const std::vector<SafeFileWriter*>& writers) {
    std::vector<std::size_t> order(writers.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Files written in place last, in the order of their keys; streams first.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const SafeFileWriter& x = *writers[a];
        const SafeFileWriter& y = *writers[b];
        if (x.WritesInPlace() != y.WritesInPlace()) return y.WritesInPlace();
        if (x.WritesInPlace()) return x.StagesBefore(y);
        return x.IsStream() && !y.IsStream();
    });
    for (const std::size_t i : order)
        if (!writers[i]->Stage()) return i;
    for (const std::size_t i : order)
        if (!writers[i]->Commit()) return i;
    return writers.size();
}
