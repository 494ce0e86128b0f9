// Pictures in and out of files for tests: PNG written by our encoder, PNG
// and BMP read by the plan image reader.
#pragma once

#include <string>

#include "platform/raster/pixel_image.h"

bool SavePng(const std::string& path, const PixelImage& image);
// False (and `error` says why) when the file cannot be read as a PNG or BMP.
bool LoadImageFile(const std::string& path, PixelImage& image, std::string* error = nullptr);

// A picture with a different colour in nearly every pixel, for readers and
// converters to chew on.
PixelImage Gradient(int width, int height);
