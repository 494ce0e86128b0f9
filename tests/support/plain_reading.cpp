/*
 * Puts the content through a temporary file so that ReadTextLine and SplitFields can cut it piece
 * by piece. If no temporary file can be made, the result is empty, just as for empty content.
 */
#include "support/plain_reading.h"

#include <cstdio>
#include <memory>

#include "data/text_lines.h"

std::vector<std::vector<std::string>> PlainPieces(const std::string& content, int bufferSize, int maxFields) {
    std::vector<std::vector<std::string>> pieces;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
    if (!file) return pieces;
    std::fwrite(content.data(), 1, content.size(), file.get());
    std::rewind(file.get());
    std::vector<char> line(std::size_t(bufferSize) + 1);
    std::vector<char*> fields(static_cast<std::size_t>(maxFields));
    while (ReadTextLine(line.data(), bufferSize, file.get())) {
        const int n = SplitFields(line.data(), fields.data(), maxFields);
        // Copies the fields into strings before the next read reuses the line buffer.
        pieces.emplace_back(fields.begin(), fields.begin() + n);
    }
    return pieces;
}
