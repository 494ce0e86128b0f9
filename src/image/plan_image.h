// Floor plans from PNG and BMP files, as 32-bit pixels. Any other kind of
// file is refused, and so is a plan of more pixels than kMaxPlanPixels,
// from its header, before a single pixel is decoded.
#pragma once

#include <cstdint>
#include <string>

#include "platform/raster/pixel_image.h"

constexpr std::int64_t kMaxPlanPixels = 25'000'000;

// False when the file cannot be read as a plan; `error` then says why in a
// few words ("not a PNG or BMP file", "6000 x 6000 pixels; a plan may have
// at most 25 million", a system error).
// With `regularOnly` anything but a regular file (a pipe, a terminal) is
// refused ("not a regular file") before it is opened, so never waited for.
bool ReadPlanImage(const std::string& path, PixelImage& image, std::string& error, bool regularOnly = false);

// The size a PNG or BMP file's header gives, without decoding it; false
// when the file is neither (or cannot be read).
bool ReadPlanImageSize(const std::string& path, std::int64_t& width, std::int64_t& height);

// The plan in memory, as ReadPlanImage reads a file.
bool DecodePlanImage(const unsigned char* data, std::size_t size, PixelImage& image, std::string& error);
