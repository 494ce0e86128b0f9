// The size of a PNG or BMP file from its header alone, so that a floor plan
// too large to draw is refused before it is decoded.
#pragma once

#include <cstdint>
#include <string>

// False when the file is no PNG or BMP (or cannot be read).
bool ReadImageSize(const std::string& path, std::int64_t& width, std::int64_t& height);
