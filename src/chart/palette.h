// The curves' colours: the Okabe-Ito palette (Okabe and Ito, "Color Universal
// Design", 2002), which people with any common colour vision deficiency can
// tell apart, ordered for lines on white (its yellow, the faintest, last).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t kPaletteSize = 8;

// 0xRRGGBB of curve `index`; past the eighth the colours come round again.
std::uint32_t CurveColour(std::size_t index);
