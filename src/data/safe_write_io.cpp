/*
 * Low-level steps of saving a file: writing, reserving room, locking and syncing a folder.
 * WriteAll and ReserveRoom block SIGXFSZ for their own scope, so crossing the size limit reaches
 * them as an errno value. FileSizeSignalHeld's destructor and SyncFolder run under a KeptErrno, so
 * the reason for an earlier failure outlives the clean-up.
 */
#include "data/safe_write_io.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

KeptErrno::KeptErrno() : m_saved(errno) {}

KeptErrno::~KeptErrno() { errno = m_saved; }

namespace {

sigset_t FileSizeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGXFSZ);
    return set;
}

}  // namespace

// The kernel sends SIGXFSZ to the thread whose write crossed the limit, so
// holding it in this thread is enough.
FileSizeSignalHeld::FileSizeSignalHeld() {
    const sigset_t signal = FileSizeSignal();
    pthread_sigmask(SIG_BLOCK, &signal, &m_before);
    sigset_t pending;
    m_wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
}

FileSizeSignalHeld::~FileSizeSignalHeld() {
    KeptErrno kept;
    const sigset_t signal = FileSizeSignal();
    // Takes back only a signal raised in this scope; the zero timeout keeps the loop from waiting.
    // It must come before the mask is restored, or the pending signal would be delivered then.
    if (!m_wasPending) {
        const timespec now {};
        while (sigtimedwait(&signal, nullptr, &now) == SIGXFSZ) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
}

bool WriteAll(int fd, const std::string& content, off_t offset) {
    FileSizeSignalHeld held;
    std::size_t done = 0;
    while (done < content.size()) {
        const char* from = content.data() + done;
        const std::size_t left = content.size() - done;
        const ssize_t n = offset < 0 ? write(fd, from, left) : pwrite(fd, from, left, offset + off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so the caller would otherwise report a stale one.
            if (n == 0) errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

bool ReserveRoom(int fd, off_t from, off_t size) {
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(from) + rlim_t(size) > limit.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    FileSizeSignalHeld held;
    if (size == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, from, size) == 0) return true;
    // These three are taken as preallocation not being supported and lead to the free-space
    // estimate; any other code, such as ENOSPC, is final.
    if (errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) return false;
    struct stat info {};
    struct statvfs space {};
    if (fstat(fd, &info) != 0 || fstatvfs(fd, &space) != 0) return false;
    using Bytes = unsigned long long;
    const Bytes free = Bytes(space.f_bavail) * Bytes(space.f_frsize);
    const off_t end = from + size;
    // Only growth past the present end is counted: 100 bytes from 0 over a 70-byte file ask for 30
    // free.
    if (end > info.st_size && Bytes(end - info.st_size) > free) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

bool LockWholeFile(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // to the end, however far it grows
    while (fcntl(fd, F_OFD_SETLKW, &whole) != 0) {
        if (errno == EINTR) continue;
        // These codes count as success, so the caller goes on without a lock.
        return errno == EINVAL || errno == ENOLCK || errno == EOPNOTSUPP;
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    KeptErrno kept;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}
