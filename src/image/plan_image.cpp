#include "image/plan_image.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/raster/bmp_decode.h"

namespace {

// Larger files are refused before they are read whole: a plan at its
// largest is about 100 MB as a 32-bit BMP.
constexpr std::size_t kMaxFileBytes = std::size_t(512) << 20;

bool IsPng(const unsigned char* data, std::size_t size) {
    return size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
}

std::int64_t BigEndian(const unsigned char* p) {
    return (std::int64_t(p[0]) << 24) | (std::int64_t(p[1]) << 16) | (std::int64_t(p[2]) << 8) | p[3];
}

// The size from the first bytes of a PNG or BMP file.
bool HeaderSize(const unsigned char* data, std::size_t size, std::int64_t& width, std::int64_t& height) {
    if (IsPng(data, size)) {
        // In a PNG the 8-byte signature is followed by a 4-byte chunk length and the type at byte
        // 12, so width and height fill bytes 16 to 23 and 24 bytes are enough.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
        width = BigEndian(data + 16);
        height = BigEndian(data + 20);
        return true;
    }
    BmpHeader header;
    if (!ReadBmpHeader(data, size, header)) return false;
    width = header.width;
    height = header.height;
    return true;
}

// Whether a plan of width x height (each below 2^32) has more pixels than a
// plan may: compared by a division, as the product of two such sizes does
// not fit in 64 signed bits.
bool TooManyPixels(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width > kMaxPlanPixels / height;
}

bool CheckSize(const unsigned char* data, std::size_t size, std::string& error) {
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (!HeaderSize(data, size, width, height)) {
        error = IsPng(data, size) || (size >= 2 && data[0] == 'B' && data[1] == 'M') ? "the file is cut short"
                                                                                  : "not a PNG or BMP file";
        return false;
    }
    if (TooManyPixels(width, height)) {
        error = std::to_string(width) + " x " + std::to_string(height) + " pixels; a map may have at most 25 million";
        return false;
    }
    return true;
}

// ---- PNG through libpng: its errors become our one line, its warnings go nowhere.

// Everything the decoding changes lives here, not in locals that a jump
// back from libpng's errors could leave stale.
struct PngSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t at = 0;
    char message[200] = {};
    std::vector<png_bytep> rows;
};

// libpng requires that an error handler never returns. The text is copied into the source first,
// cut to 199 characters, because the jump abandons the libpng call that supplied it.
[[noreturn]] void PngFail(png_structp png, png_const_charp text) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", text);
    png_longjmp(png, 1);
}

void PngQuiet(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // `at` never passes `size`, so the subtraction cannot wrap; adding `length` to `at` instead
    // could.
    if (length > source->size - source->at) png_error(png, "the file is cut short");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

// Rows as bytes B, G, R, A: on this machine's pixels, the colour in the low
// three bytes.
bool DecodePngRows(PngSource& source, std::vector<raster::Pixel>& pixels, int& width, int& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngFail, PngQuiet);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, PngRead);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (TooManyPixels(w, h)) png_error(png, "too many pixels");
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_tRNS_to_alpha(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    pixels.assign(std::size_t(w) * h, 0);
    source.rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        source.rows[y] = reinterpret_cast<png_bytep>(pixels.data() + std::size_t(y) * w);
    png_read_image(png, source.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    width = int(w);
    height = int(h);
    return true;
}

// Transparent parts of a plan show white, as on paper.
void OverWhite(std::vector<raster::Pixel>& pixels) {
    for (raster::Pixel& p : pixels) {
        unsigned char bgra[4];
        std::memcpy(bgra, &p, 4);
        const int a = bgra[3];
        // Adding 127 before the division rounds to the nearest value. Alpha 255 leaves c unchanged
        // and alpha 0 gives 255; black at alpha 128 gives (0 + 32385 + 127) / 255 = 127.
        auto mix = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
        p = raster::MakePixel(mix(bgra[2]), mix(bgra[1]), mix(bgra[0]));
    }
}

bool DecodePng(const unsigned char* data, std::size_t size, PixelImage& image, std::string& error) {
    PngSource source{data, size, 0, {}, {}};
    if (!DecodePngRows(source, image.pixels, image.width, image.height)) {
        // The message stays empty when decoding fails without an error text from libpng, for
        // instance when the info struct cannot be made.
        error = source.message[0] ? source.message : "the PNG file cannot be read";
        return false;
    }
    OverWhite(image.pixels);
    return true;
}

bool ReadAll(int fd, std::vector<unsigned char>& data, std::string& error) {
    unsigned char block[1 << 16];
    while (true) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            return false;
        }
        // The header test below runs once, on the read that brings the total to 26 bytes or more:
        // after reads of 10 and 65536 bytes it runs on the second, and not again. A file shorter
        // than 26 bytes ends the loop untested and is judged by DecodePlanImage.
        data.insert(data.end(), block, block + got);
        // The header alone says whether the plan is too large to be worth reading.
        if (data.size() >= 26 && data.size() - std::size_t(got) < 26 && !CheckSize(data.data(), data.size(), error))
            return false;
        if (data.size() > kMaxFileBytes) {
            error = "the file is larger than any plan of at most 25 million pixels";
            return false;
        }
    }
}

}  // namespace

bool DecodePlanImage(const unsigned char* data, std::size_t size, PixelImage& image, std::string& error) {
    if (!CheckSize(data, size, error)) return false;
    if (IsPng(data, size)) return DecodePng(data, size, image, error);
    return DecodeBmp(data, size, image.width, image.height, image.pixels, &error);
}

bool ReadPlanImageSize(const std::string& path, std::int64_t& width, std::int64_t& height) {
    unsigned char head[26] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const std::size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return HeaderSize(head, n, width, height);
}

bool ReadPlanImage(const std::string& path, PixelImage& image, std::string& error, bool regularOnly) {
    struct stat info {};
    if (regularOnly && stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    // Without blocking: a pipe put in the file's place since cannot hold the open.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::vector<unsigned char> data;
    bool ok = fstat(fd, &info) == 0;
    if (ok && regularOnly && !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ok = false;
    } else if (!ok || S_ISDIR(info.st_mode)) {
        error = std::strerror(ok ? EISDIR : errno);
        ok = false;
    }
    if (ok && regularOnly) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ok = ok && ReadAll(fd, data, error);
    close(fd);
    return ok && DecodePlanImage(data.data(), data.size(), image, error);
}
