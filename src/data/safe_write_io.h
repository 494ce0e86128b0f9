// The steps the safe file writer is made of: whole writes, room reserved
// ahead, the file size signal held back, a lock on a file written in place.
#pragma once

#include <csignal>
#include <cstddef>
#include <string>
#include <sys/types.h>

// Keeps errno through the clean-up after a failure, so that it still says why.
class KeptErrno {
public:
    KeptErrno();
    ~KeptErrno();
    KeptErrno(const KeptErrno&) = delete;
    KeptErrno& operator=(const KeptErrno&) = delete;

private:
    int m_saved;
};

// While one lives, a write past the file size limit fails with EFBIG in this
// thread instead of ending the process with SIGXFSZ; the signal such a
// write raised is taken back when it ends (one that was pending before it
// stays pending).
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld();
    ~FileSizeSignalHeld();
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t m_before;
    bool m_wasPending = false;
};

// Every byte of `content`, from `offset` on, or at the descriptor's own
// offset when it is negative. False with errno set on a failure.
bool WriteAll(int fd, const std::string& content, off_t offset);

// Room for `size` bytes from `from` on, before any of them is written:
// within the file size limit (EFBIG), then the blocks reserved (the size
// stays as it is), or where that is not supported, enough free space (ENOSPC).
bool ReserveRoom(int fd, off_t from, off_t size);

// An exclusive lock on the whole file, held by this open file description
// until it is closed: writers that take it rewrite the file one at a time.
// Waits for another holder. A file system without such locks gets none.
bool LockWholeFile(int fd);

// Puts the folder's entries (a rename into it) on disk; best effort.
void SyncFolder(const std::string& folder);
