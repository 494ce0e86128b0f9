// The system font: a crisp bold sans serif bitmap font, black on an opaque
// white box, the point at the top left. The glyphs are built in, so the text
// looks the same on every machine.
#pragma once

#include "platform/raster/raster.h"

namespace sysfont {

constexpr int kCellHeight = 16;

int TextWidth(const char* text, int length);

// Draws the text with its top left corner at (x, y), clipped to the target.
void DrawText(const raster::Target& target, int x, int y, const char* text, int length);

}  // namespace sysfont
