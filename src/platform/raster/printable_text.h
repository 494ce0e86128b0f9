// Text from a file made safe to show: one rule for which bytes are a
// printable character, used wherever a name is drawn or typeset (the charts,
// the LaTeX table). A name from a file may be any bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace raster {

// The length of the well-formed UTF-8 sequence of a printable character at
// text[i] (RFC 3629: no overlong forms, no surrogates, nothing past
// U+10FFFF; no C0 control character or DEL), 0 if there is none.
std::size_t PrintableSequence(std::string_view text, std::size_t i);

// `text` with each byte that starts no such sequence as U+FFFD: bad UTF-8
// bytes one replacement each, control characters too.
std::string PrintableText(std::string_view text);

}  // namespace raster
