// BMP files decoded straight into 32-bit pixels: uncompressed, 1, 4 or 8
// bits with a colour table (as the built-in images are stored), 16, 24 or
// 32 bits (plain or with bit masks). Run-length coded files are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/raster.h"
#include "platform/raster/raster_indexed.h"

struct BmpHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows; always positive
    bool bottomUp = true;
    unsigned bits = 0;
    std::uint32_t compression = 0;
    std::uint64_t headerSize = 0;
    std::uint64_t pixelOffset = 0;
};

// The header alone: the first 26 bytes give the size, before anything is
// decoded (the rest is filled in when there). False when the data is no BMP
// file.
bool ReadBmpHeader(const unsigned char* data, std::size_t size, BmpHeader& header);

// False (and `error` says why, when given) when the data is not a BMP file
// this decoder reads, or is cut short.
bool DecodeBmp(const unsigned char* data, std::size_t size, int& width, int& height,
               std::vector<raster::Pixel>& pixels, std::string* error = nullptr);

// A 16-colour uncompressed file's pixels where they are in the data (which
// must outlive them), for copies that look their colours up as they go.
// False for any other file, and where DecodeBmp would refuse it.
bool ReadIndexedBmp(const unsigned char* data, std::size_t size, raster::IndexedPixels& pixels);
