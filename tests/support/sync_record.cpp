/*
 * Defining fsync and fdatasync here makes the test program's calls note the file before the kernel
 * syncs it.
 */
#include "support/sync_record.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

void Note(int fd) {
    struct stat info {};
    // Device and inode still match after a rename.
    if (fstat(fd, &info) == 0) SyncedFiles().insert({info.st_dev, info.st_ino});
}

}  // namespace

std::set<FileId>& SyncedFiles() {
    static std::set<FileId> files;
    return files;
}

FileId FileIdOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return {info.st_dev, info.st_ino};
}

extern "C" int fsync(int fd) {
    Note(fd);
    // The raw system call avoids recursing into this function; a failed sync stays noted.
    return int(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
    Note(fd);
    return int(syscall(SYS_fdatasync, fd));
}
