// The toolkit's own image decoder, as an independent peer for tests of ours,
// and its images as plain pixels.
#pragma once

#include <QImage>
#include <cstddef>

#include "platform/raster/pixel_image.h"

PixelImage PixelImageFrom(const QImage& source);

// False when the toolkit cannot read the data as an image.
bool ToolkitDecode(const unsigned char* data, std::size_t size, PixelImage& image);
