// The plan image decoders (PNG through libpng, BMP through our own) on any
// bytes: a file is refused with a reason or gives a plan within the limit;
// read from a file it gives what it gives in memory; and a plan taken, once
// encoded as PNG by our encoder, decodes to the same pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_support.h"
#include "image/plan_image.h"
#include "image/png_encode.h"

namespace {

// Plans this large are taken but slow to fuzz (each is allocated whole
// before its rows are found missing): their size is still judged.
constexpr std::int64_t kFuzzedPixels = std::int64_t(1) << 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = InputFile(data, size);
    std::int64_t width = 0;
    std::int64_t height = 0;
    const bool sized = ReadPlanImageSize(path, width, height);
    if (sized && width > 0 && height > 0 && width <= kMaxPlanPixels / height && width * height > kFuzzedPixels)
        return 0;

    PixelImage image;
    std::string error;
    const bool decoded = DecodePlanImage(data, size, image, error);
    CHECK(decoded == error.empty());
    PixelImage fromFile;
    std::string fileError;
    CHECK(ReadPlanImage(path, fromFile, fileError) == decoded);
    if (!decoded) return 0;
    CHECK(image.width > 0 && image.height > 0 && image.width <= kMaxPlanPixels / image.height);
    CHECK(image.pixels.size() == std::size_t(image.width) * std::size_t(image.height));
    CHECK(fromFile.width == image.width && fromFile.height == image.height && fromFile.pixels == image.pixels);
    CHECK(sized && width == image.width && height == image.height);

    const std::vector<unsigned char> png = EncodePng(image);
    PixelImage again;
    CHECK(DecodePlanImage(png.data(), png.size(), again, error));
    CHECK(again.width == image.width && again.height == image.height && again.pixels == image.pixels);
    return 0;
}
