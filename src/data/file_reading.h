// Reading results and samples files into plain tables, and saying what
// happened as a value: whether the file could be opened and why not, how
// many rows or samples it gave, whether more followed, whether the reading
// was stopped or cancelled. The viewer turns that into its messages;
// quivale-plot into its lines and exit codes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string>

#include "data/line_reader.h"

enum class ReadStatus {
    Read,        // read to its end, or up to what the table holds
    CannotOpen,  // `error` says why
    NotRegular,  // not a regular file, where only those are taken
    Stopped,     // kUselessLimit bytes went by without a usable line
    Cancelled,   // the progress callback asked to stop
};

struct ReadOutcome {
    ReadStatus status = ReadStatus::Read;
    int error = 0;              // errno for CannotOpen, or of a read error that ended the file early
    int count = 0;              // rows or samples read
    bool moreFollowed = false;  // a usable line came after the table was full (when looked for)
    TextEncoding encoding = TextEncoding::Plain;
    std::string firstLine;  // the file's first line (its first piece), usable or not
};

// Files that are not regular (pipes, devices) may go on for ever: reading
// them stops once this much has passed without a usable line.
constexpr std::int64_t kUselessLimit = std::int64_t(64) << 20;

struct ReadOptions {
    // Keep reading after the table is full until a further usable line shows
    // whether there was more (a samples file always does).
    bool lookForMore = false;
    // Stop after kUselessLimit bytes without a usable line.
    bool limitUseless = false;
    // Called after each block with the bytes done and the file's size (0 when
    // unknown); returning false cancels the read.
    std::function<bool(std::int64_t done, std::int64_t total)> progress;
};

enum class OpenPolicy {
    RegularOnly,  // anything else is refused before it is opened
    AnyReadable,  // pipes and devices too; folders are refused
};

// Opens `path` for reading. On failure returns -1 and sets outcome.status
// (and outcome.error).
int OpenForReading(const char* path, OpenPolicy policy, ReadOutcome& outcome);

// Why a file could not be opened or read, for "cannot read ... '<path>': <why>":
// "not a regular file", "64 MiB went by without a usable line; is it the
// right file?", or the error's text (EIO's when there is none).
std::string ReadProblem(const ReadOutcome& outcome);

struct ResultTable {
    static constexpr int kMaxRows = 1023;
    std::array<int, kMaxRows> x1, y1, x2, y2;
};

struct SampleTable {
    static constexpr int kMaxSamples = 1024;
    std::array<int, kMaxSamples> x, y;
};

// Reads the results file open on `fd`: lines of four fields or more, cut in
// 1024-byte pieces, at most kMaxRows rows.
ReadOutcome ReadResultRows(int fd, ResultTable& rows, const ReadOptions& options = {});

// Reads the samples file open on `fd`: lines of two fields or more, cut in
// 64-byte pieces, at most kMaxSamples samples; moreFollowed tells whether a
// further sample came after the last one kept.
ReadOutcome ReadSampleList(int fd, SampleTable& samples, const ReadOptions& options = {});
