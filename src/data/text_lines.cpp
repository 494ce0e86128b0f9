/*
 * Turns text into numbers in three steps: a bounded read of one line, a cut into fields, and the
 * conversion of a field to an int. The fields point into the line's own buffer, so they hold only
 * until that buffer is filled again. Nothing but the stream's position carries over between calls.
 */
#include "data/text_lines.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>

bool ReadTextLine(char* buffer, int size, FILE* file) {
    if (size < 2) return false;
    int length = 0;
    while (length < size - 1) {
        int c = std::getc(file);
        if (c == EOF) break;
        if (c == '\r') {
            const int next = std::getc(file);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                // A carriage return not followed by a line feed is kept as an ordinary character,
                // and the character after it goes back to be read next.
                std::ungetc(next, file);
            }
        }
        buffer[length++] = char(c);
        if (c == '\n') break;
    }
    buffer[length] = '\0';
    // A last line without a line feed still counts; false means that not one character came.
    return length > 0;
}

int SplitFields(char* line, char** fields, int max) {
    static const char kDelimiters[] = " ,\t\n";
    int count = 0;
    char* rest = nullptr;
    // Runs of delimiters count as one, so "1,,2" gives two fields, not an empty one between them.
    for (char* field = strtok_r(line, kDelimiters, &rest); field != nullptr && count < max;
         field = strtok_r(nullptr, kDelimiters, &rest))
        fields[count++] = field;
    return count;
}

int FieldValue(const char* field) { return FieldValue(field, field + std::strlen(field)); }

int FieldValue(const char* begin, const char* end) {
    const char* p = begin;
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Magnitude saturated at 2^63, as strtol saturates.
    constexpr std::uint64_t kLimit = std::uint64_t(1) << 63;
    std::uint64_t magnitude = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        const unsigned digit = unsigned(*p - '0');
        // Comparing before multiplying keeps the product from overflowing; once at the limit, the
        // magnitude stays there.
        magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
    }
    std::uint64_t value;  // the 64-bit two's complement pattern of the result
    if (negative)
        value = magnitude >= kLimit ? kLimit : ~magnitude + 1;  // LONG_MIN at the limit
    else
        value = magnitude >= kLimit ? kLimit - 1 : magnitude;  // LONG_MAX at the limit
    // For 3000000000 the low half is above 2147483647, so ~low is 1294967295 and the result is
    // -1294967296.
    const auto low = std::uint32_t(value);
    return low <= std::uint32_t(std::numeric_limits<int>::max())
               ? int(low)
               : -int(~low) - 1;  // the same bits as a signed 32-bit value
}
