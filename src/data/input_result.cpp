/*
 * Words a problem as one line, and reads a file into memory, handing back open, read and size
 * failures as an InputProblem.
 */
#include "data/input_result.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

std::string InputProblem::Message() const {
    const std::string where = what + " '" + file + "'";
    return (line > 0 ? where + " line " + std::to_string(line) : where) + ": " + reason;
}

InputResult<std::string> ReadSmallFile(const std::string& what, const std::string& path, std::size_t limit,
                                       OpenPolicy policy) {
    const std::string cannot = "cannot read " + what;
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), policy, outcome);
    if (fd < 0) return InputProblem{cannot, path, 0, ReadProblem(outcome)};
    std::string text;
    char block[65536];
    int error = 0;
    // Runs once more at exactly `limit` bytes, to tell a file that just fits from a larger one;
    // text never exceeds limit + 65536 bytes, however long the input.
    while (text.size() <= limit) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Saved here because close() may overwrite errno before the message is made.
            error = errno;
            break;
        }
        text.append(block, std::size_t(got));
    }
    close(fd);
    if (error != 0) return InputProblem{cannot, path, 0, std::strerror(error)};
    if (text.size() > limit)
        return InputProblem{what, path, 0, "larger than " + std::to_string(limit) + " bytes; is it the right file?"};
    return text;
}
