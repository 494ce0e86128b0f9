/*
 * Opens input files and turns their lines into tables of integers, telling how it went in a
 * ReadOutcome. OpenForReading gives a descriptor that the caller hands to a reader and closes
 * afterwards. Both readers are thin: they pass ReadPieces a lambda that stores one row and says
 * whether there is room for another, while ReadPieces does the looping, the limit and the progress
 * calls. ReadProblem words an outcome that failed.
 */
#include "data/file_reading.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/text_lines.h"

namespace {

constexpr int kResultsBuffer = 1024;
constexpr int kSamplesBuffer = 64;

int Fail(ReadOutcome& outcome, ReadStatus status, int error) {
    outcome.status = status;
    outcome.error = error;
    return -1;
}

// Reads pieces of `bufferSize` bytes, giving each with enough fields to
// `take` until it returns false (the table is full); then, when asked,
// looks on for one more usable piece. Keeps the options' progress and limit.
template <int kFields, class Take>
ReadOutcome ReadPieces(int fd, int bufferSize, const ReadOptions& options, Take&& take) {
    ReadOutcome outcome;
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const std::int64_t total = regular ? std::int64_t(info.st_size) : 0;
    const bool limited = options.limitUseless && !regular;
    LineReader reader(fd, bufferSize);
    std::int64_t nextReport = std::int64_t(LineReader::kBlockSize);
    std::int64_t lastUsable = 0;
    bool full = false;
    const char* begin = nullptr;
    const char* end = nullptr;
    bool first = true;
    while (reader.Next(begin, end)) {
        // Taken before the checks below, so it is kept even when the read is cancelled or the line
        // has too few fields.
        if (first) outcome.firstLine.assign(begin, end);
        first = false;
        if (options.progress && reader.Consumed() >= nextReport) {
            nextReport = reader.Consumed() + std::int64_t(LineReader::kBlockSize);
            if (!options.progress(reader.Consumed(), total)) {
                outcome.status = ReadStatus::Cancelled;
                return outcome;
            }
        }
        FieldSpan fields[kFields];
        if (CutFields(begin, end, fields, kFields) < kFields) {
            // Counted from the last usable piece, not from the start: each usable line begins the
            // 64 MiB afresh.
            if (limited && reader.Consumed() - lastUsable > kUselessLimit) {
                outcome.status = ReadStatus::Stopped;
                return outcome;
            }
            continue;
        }
        lastUsable = reader.Consumed();
        // Reached only with lookForMore: this piece would have been one row more, so it is noted
        // but neither stored nor counted.
        if (full) {
            outcome.moreFollowed = true;
            break;
        }
        ++outcome.count;
        // The row is already stored when take returns false, so the one that fills the table
        // counts too: a full results table gives a count of 1023.
        full = !take(fields);
        if (full && !options.lookForMore) break;
    }
    outcome.encoding = reader.Encoding();
    outcome.error = reader.Error();
    return outcome;
}

}  // namespace

int OpenForReading(const char* path, OpenPolicy policy, ReadOutcome& outcome) {
    struct stat info {};
    // Only a regular file is ever opened where only those are taken: opening
    // a pipe with no writer would wait for one, and devices may never end.
    if (policy == OpenPolicy::RegularOnly) {
        if (stat(path, &info) != 0) return Fail(outcome, ReadStatus::CannotOpen, errno);
        if (!S_ISREG(info.st_mode)) return Fail(outcome, ReadStatus::NotRegular, 0);
    }
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (policy == OpenPolicy::RegularOnly ? O_NONBLOCK : 0);
    const int fd = open(path, flags);
    if (fd < 0) return Fail(outcome, ReadStatus::CannotOpen, errno);
    const bool known = fstat(fd, &info) == 0;
    // A folder can be opened read-only without an error, so EISDIR is set here by hand. The error
    // is saved before close, which may change errno.
    const int error = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    // The path may name something else by now than it did at stat; fstat looks at what was really
    // opened.
    const bool refused = policy == OpenPolicy::RegularOnly && known && !S_ISREG(info.st_mode);
    if (error != 0 || refused) {
        close(fd);
        return refused ? Fail(outcome, ReadStatus::NotRegular, 0) : Fail(outcome, ReadStatus::CannotOpen, error);
    }
    // Non-blocking mode was for the open alone; the reads that follow should wait for their data.
    if (policy == OpenPolicy::RegularOnly) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

ReadOutcome ReadResultRows(int fd, ResultTable& rows, const ReadOptions& options) {
    int n = 0;
    return ReadPieces<4>(fd, kResultsBuffer, options, [&](const FieldSpan* f) {
        rows.x1[std::size_t(n)] = FieldValue(f[0].begin, f[0].end);
        rows.y1[std::size_t(n)] = FieldValue(f[1].begin, f[1].end);
        rows.x2[std::size_t(n)] = FieldValue(f[2].begin, f[2].end);
        rows.y2[std::size_t(n)] = FieldValue(f[3].begin, f[3].end);
        return ++n < ResultTable::kMaxRows;
    });
}

ReadOutcome ReadSampleList(int fd, SampleTable& samples, const ReadOptions& options) {
    ReadOptions always = options;
    always.lookForMore = true;
    int i = 0;
    return ReadPieces<2>(fd, kSamplesBuffer, always, [&](const FieldSpan* f) {
        samples.x[std::size_t(i)] = FieldValue(f[0].begin, f[0].end);
        samples.y[std::size_t(i)] = FieldValue(f[1].begin, f[1].end);
        return ++i < SampleTable::kMaxSamples;
    });
}

std::string ReadProblem(const ReadOutcome& outcome) {
    if (outcome.status == ReadStatus::NotRegular) return "not a regular file";
    if (outcome.status == ReadStatus::Stopped) return "64 MiB went by without a usable line; is it the right file?";
    // A read error leaves the status at Read, so the text depends on the error number alone.
    return std::strerror(outcome.error != 0 ? outcome.error : EIO);
}
