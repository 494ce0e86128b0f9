/*
 * Decodes image bytes with Qt and hands them over as a PixelImage, converting whatever format was
 * loaded to RGB32 first.
 */
#include "support/qt/toolkit_images.h"

#include <algorithm>

PixelImage PixelImageFrom(const QImage& source) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    PixelImage image;
    image.width = rgb.width();
    image.height = rgb.height();
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const raster::Pixel*>(rgb.constScanLine(y));
        // The source row comes from constScanLine, so its stride does not matter; destination rows
        // are exactly `width` pixels apart.
        std::copy(row, row + image.width, image.pixels.begin() + std::ptrdiff_t(y) * image.width);
    }
    return image;
}

bool ToolkitDecode(const unsigned char* data, std::size_t size, PixelImage& image) {
    QImage loaded;
    // A failed load returns before `image` is touched.
    if (!loaded.loadFromData(data, int(size))) return false;
    image = PixelImageFrom(loaded);
    return true;
}
