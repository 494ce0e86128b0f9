/*
 * Writes and reads pictures for tests by way of the program's PNG encoder and plan image reader,
 * and makes a patterned picture to feed them.
 */
#include "support/image_files.h"

#include "image/plan_image.h"
#include "image/png_encode.h"
#include "support/temp_dir.h"

bool SavePng(const std::string& path, const PixelImage& image) {
    const std::vector<unsigned char> png = EncodePng(image);
    WriteFile(path, std::string(png.begin(), png.end()));
    return FileExists(path);
}

bool LoadImageFile(const std::string& path, PixelImage& image, std::string* error) {
    std::string why;
    const bool ok = ReadPlanImage(path, image, why);
    // Set on success too, to whatever ReadPlanImage left in `why`; a caller may pass null.
    if (error) *error = why;
    return ok;
}

PixelImage Gradient(int width, int height) {
    PixelImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(raster::MakePixel(x * 255 / width, y * 255 / height, (x * 37 + y * 11) % 256));
    return image;
}
