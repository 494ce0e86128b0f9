#include "data/input_error.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "data/file_reading.h"

namespace {

std::string Where(const std::string& what, const std::string& file, std::int64_t line) {
    std::string where = what + " '" + file + "'";
    return line > 0 ? where + " line " + std::to_string(line) : where;
}

}  // namespace

InputError::InputError(const std::string& what, const std::string& file, std::int64_t line, const std::string& reason)
    : std::runtime_error(Where(what, file, line) + ": " + reason), m_file(file), m_line(line), m_reason(reason) {}

std::string ReadSmallFile(const std::string& what, const std::string& path, std::size_t limit, OpenPolicy policy) {
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), policy, outcome);
    if (fd < 0) throw InputError("cannot read " + what, path, 0, ReadProblem(outcome));
    std::string text;
    char block[65536];
    int error = 0;
    while (text.size() <= limit) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            break;
        }
        text.append(block, std::size_t(got));
    }
    close(fd);
    if (error != 0) throw InputError("cannot read " + what, path, 0, std::strerror(error));
    if (text.size() > limit)
        throw InputError(what, path, 0, "larger than " + std::to_string(limit) + " bytes; is it the right file?");
    return text;
}
