/*
 * Checks text one UTF-8 sequence at a time and builds a copy in which whatever fails the check is
 * replaced.
 */
#include "platform/raster/printable_text.h"

namespace raster {

std::size_t PrintableSequence(std::string_view text, std::size_t i) {
    // Past the end this gives 0, which no continuation test accepts, so a truncated sequence is
    // refused without reading beyond the text.
    const auto byte = [&](std::size_t k) { return k < text.size() ? unsigned(static_cast<unsigned char>(text[k])) : 0u; };
    const unsigned lead = byte(i);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    if (lead < 0xC2 || lead > 0xF4) return 0;
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The second byte's range shuts out overlong forms after E0 and F0, surrogates after ED and
    // values past U+10FFFF after F4.
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

std::string PrintableText(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = PrintableSequence(text, i);
        if (length == 0) {
            printable += "\xEF\xBF\xBD";  // U+FFFD
            ++i;
        } else {
            printable.append(text.substr(i, length));
            i += length;
        }
    }
    return printable;
}

}  // namespace raster
