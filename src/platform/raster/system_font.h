// The system font: a crisp bold sans serif bitmap font, black on an opaque
// white box, the point at the top left. The glyphs are built in, so the text
// looks the same on every machine.
#pragma once

#include <cstdint>

#include "platform/raster/raster.h"

namespace sysfont {

constexpr int kCellHeight = 16;

int TextWidth(const char* text, int length);

constexpr int kMaxAdvance = 16;  // no character is wider

// Draws the text with its top left corner at (x, y), clipped to the target.
void DrawTextAt(const raster::Target& target, int x, int y, const char* text, int length);
inline void DrawText(const raster::Target& target, int x, int y, const char* text, int length) {
    if (text == nullptr || length <= 0 ||
        raster::MissesClip(target, x, y, std::int64_t(x) + std::int64_t(length) * kMaxAdvance - 1,
                           std::int64_t(y) + kCellHeight - 1))
        return;
    DrawTextAt(target, x, y, text, length);
}

}  // namespace sysfont
