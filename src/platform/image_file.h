// Image files on disk (PNG, BMP and the other formats Qt reads), as plain
// 32-bit pixels. For tests and tools; the viewer itself reads only its
// built-in images.
#pragma once

#include <string>
#include <vector>

#include "platform/raster.h"

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<raster::Pixel> pixels;  // row by row, 0xFFRRGGBB

    raster::Pixel At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// False (and `error` says why) when the file cannot be read as an image.
bool LoadImageFile(const std::string& path, PixelImage& image, std::string* error = nullptr);
bool LoadImageData(const unsigned char* data, std::size_t size, PixelImage& image);

// Writes a 24-bit PNG. False (and `error` says why) on any failure.
bool SavePng(const std::string& path, const PixelImage& image, std::string* error = nullptr);
