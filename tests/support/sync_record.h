// Which files a test asked to be synced to disk: a test program that links
// this stands in for fsync and fdatasync (both still sync), and notes the
// file of every descriptor they were called on.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <utility>

using FileId = std::pair<dev_t, ino_t>;

// The files synced since the last clear.
std::set<FileId>& SyncedFiles();

// The file a path names now (following links).
FileId FileIdOf(const std::string& path);
