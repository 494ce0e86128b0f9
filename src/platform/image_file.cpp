/*
 * Moves images between files or memory and PixelImage by way of Qt. Both loaders end in
 * PixelImageFrom, so any format read arrives as 32-bit pixels, and they change `image` only after
 * a successful read.
 */
#include "platform/image_file.h"

#include "platform/image_convert.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

PixelImage PixelImageFrom(const QImage& source) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    PixelImage image;
    image.width = rgb.width();
    image.height = rgb.height();
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Each row is fetched by its own address because Qt decides where scan lines start, while
        // the destination is packed: row y begins at y * width.
        const auto* row = reinterpret_cast<const raster::Pixel*>(rgb.constScanLine(y));
        std::copy(row, row + image.width, image.pixels.begin() + std::ptrdiff_t(y) * image.width);
    }
    return image;
}

bool LoadImageFile(const std::string& path, PixelImage& image, std::string* error) {
    QImageReader reader(QString::fromStdString(path));
    const QImage loaded = reader.read();
    if (loaded.isNull()) {
        if (error) *error = reader.errorString().toStdString();
        return false;
    }
    image = PixelImageFrom(loaded);
    return true;
}

bool LoadImageData(const unsigned char* data, std::size_t size, PixelImage& image) {
    QImage loaded;
    if (!loaded.loadFromData(data, int(size))) return false;
    image = PixelImageFrom(loaded);
    return true;
}

bool SavePng(const std::string& path, const PixelImage& image, std::string* error) {
    QImage out(image.width, image.height, QImage::Format_RGB888);
    for (int y = 0; y < image.height; ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < image.width; ++x) {
            const raster::Pixel p = image.At(x, y);
            // Three bytes a pixel, red first: 0xFF336699 is stored as 0x33, 0x66, 0x99 and the top
            // byte is dropped.
            row[3 * x] = uchar(p >> 16);
            row[3 * x + 1] = uchar(p >> 8);
            row[3 * x + 2] = uchar(p);
        }
    }
    QImageWriter writer(QString::fromStdString(path), "png");
    if (!writer.write(out)) {
        if (error) *error = writer.errorString().toStdString();
        return false;
    }
    return true;
}
