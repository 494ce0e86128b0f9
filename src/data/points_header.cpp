/*
 * Cuts one line at its separators and looks for a field that is exactly x_true: a quoted one
 * counts, x_true_m does not.
 */
#include "data/points_header.h"

bool NamesPointColumns(std::string_view line) {
    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a UTF-8 byte-order mark
    const std::string_view separators = ",; \t\r\n\"'";
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t start = line.find_first_not_of(separators, at);
        if (start == std::string_view::npos) break;
        // The last field has no separator after it; min turns npos into the line's length.
        const std::size_t stop = std::min(line.find_first_of(separators, start), line.size());
        if (line.substr(start, stop - start) == "x_true") return true;
        at = stop;
    }
    return false;
}
