// Saving new content into a file so that the save keeps everything a plain
// open-for-writing keeps, and a failure destroys as little as it can.
//
// The content is gathered in memory and goes out at Commit, one of three ways:
// - a new name, or a plain file of ours that a new file could stand in for
//   exactly (one link, our own, the same group and mode, no extended
//   attributes or ACLs, in a folder we may create in): to a temporary file in
//   the same folder, renamed over the old one once completely on disk;
// - any other regular file (hard-linked, someone else's, with attributes, in
//   a folder we cannot create in, or reached through a symbolic link): in
//   place, the same file, with the room reserved before the old content is
//   overwritten;
// - a device, FIFO, socket or a descriptor already open: written as a stream.
// A file that cannot be opened for writing is never touched.
#pragma once

#include <sys/stat.h>

#include <string>

class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path);
    // Writes to a descriptor already open (standard output) at its offset, as
    // a stream; it stays open.
    explicit SafeFileWriter(int descriptor);
    ~SafeFileWriter();  // an uncommitted write is thrown away
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // False, with errno set, if the file cannot be created or opened for writing.
    bool Open();
    // False if the content cannot be kept; the failure sticks until the end.
    bool Write(const char* text);
    // The same for `size` bytes of any content.
    bool Write(const void* data, std::size_t size);
    // Writes the content, syncs and puts the file in place. False on any
    // failure, with errno saying why; a replaced file is then untouched, and
    // a file written in place is untouched when its room could not be had.
    // No temporary file is left either way.
    bool Commit();

private:
    enum class Way { Replace, InPlace, Stream };

    bool OpenExisting(bool throughLink);
    int MakeTemp(const struct stat* old);  // nullptr: for a new name
    bool PutContent();
    bool CloseTarget(bool ok);
    void Discard();

    std::string m_path;     // where the content goes in the end
    std::string m_tempPath; // the temporary file, while there is one
    std::string m_content;
    int m_fd = -1;          // where the content is written
    bool m_ownsFd = true;
    Way m_way = Way::Replace;
    bool m_failed = false;
};
