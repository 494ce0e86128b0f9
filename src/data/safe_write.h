// Saving new content into a file so that the save keeps everything a plain
// open-for-writing keeps, and a failure destroys as little as it can.
//
// The content is gathered in memory and goes out one of three ways:
// - a new name, or a plain file of ours that a new file could stand in for
//   exactly (one link, our own, the same group and mode, no extended
//   attributes or ACLs, in a folder we may create in): to a temporary file in
//   the same folder, renamed over the old one once completely written;
// - any other regular file (hard-linked, someone else's, with attributes, in
//   a folder we cannot create in, or reached through a symbolic link): in
//   place, the same file, locked against other writers, with the room
//   reserved before the old content is overwritten;
// - a device, FIFO, socket or a descriptor already open: written as a stream.
// A file that cannot be opened for writing is never touched. A write past
// the file size limit fails with EFBIG (the process is not ended by SIGXFSZ).
//
// The save is two steps: Stage does everything that can fail short of
// putting the content in place (the temporary file written whole, the room
// of a file written in place reserved); Commit puts it in place. Several
// saves staged before the first is committed fail or succeed together but
// for the commits' own rare failures (CommitTogether).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

// Whether a save waits for its content to reach the disk (fsync of the file
// and, after a rename, of its folder).
enum class SyncToDisk { Yes, No };

class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path, SyncToDisk sync = SyncToDisk::Yes);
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
    // Everything but putting the content in place. False on a failure, with
    // errno saying why; nothing the name leads to has changed then.
    bool Stage();
    // Stages (when not yet staged) and puts the content in place. False on any
    // failure, with errno saying why; a replaced file is then untouched, and
    // a file written in place is untouched when its room could not be had.
    // No temporary file is left either way.
    bool Commit();

    // Files written in place are staged in the order of this key, so that
    // two saves of the same files take their locks in one order.
    bool WritesInPlace() const { return m_way == Way::InPlace; }
    bool StagesBefore(const SafeFileWriter& other) const;
    bool IsStream() const { return m_way == Way::Stream; }

private:
    enum class Way { Replace, InPlace, Stream };

    bool OpenExisting(bool throughLink);
    int MakeTemp(const struct stat* old);  // nullptr: for a new name
    bool StageStream();
    bool PutContent();
    bool CloseTarget(bool ok);
    void Discard();

    std::string m_path;     // where the content goes in the end
    std::string m_tempPath; // the temporary file, while there is one
    std::string m_content;
    int m_fd = -1;          // where the content is written
    bool m_ownsFd = true;
    Way m_way = Way::Replace;
    SyncToDisk m_sync = SyncToDisk::Yes;
    bool m_failed = false;
    bool m_staged = false;
    dev_t m_device = 0;     // of a file written in place
    ino_t m_inode = 0;
};

// Saves opened writers as one: every one is staged before the first is
// committed, so that a failure while staging leaves every file as it was;
// streams are committed first (they fail most often, and cannot be taken
// back), then the files. Returns the index of the writer that failed, with
// errno saying why, or writers.size() when all were saved.
std::size_t CommitTogether(const std::vector<SafeFileWriter*>& writers);

// The descriptor of this process that `path` names: /dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N or a link leading to one; -1 for
// any other path, and for a descriptor that is not open.
int DescriptorNamedBy(const std::string& path);
