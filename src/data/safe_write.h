// Replacing a file's content so that a failure never destroys what was there:
// the new content goes to a temporary file in the same folder, which takes the
// old file's place only once it is completely written and on disk.
#pragma once

#include <cstdio>
#include <string>

class CSafeFileWriter {
public:
    explicit CSafeFileWriter(std::string path);
    ~CSafeFileWriter();  // an uncommitted write is thrown away
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // False if the file cannot be created.
    bool Open();
    // False if anything was not written; the failure sticks until the end.
    bool Write(const char* text);
    // The same for `size` bytes of any content.
    bool Write(const void* data, std::size_t size);
    // Flushes, syncs and puts the file in place. False on any failure, and
    // then the old file is untouched and no temporary file is left.
    bool Commit();

private:
    void Discard();

    std::string m_path;     // where the content goes in the end
    std::string m_tempPath; // empty when writing to the target directly
    FILE* m_file = nullptr;
    bool m_failed = false;
};
