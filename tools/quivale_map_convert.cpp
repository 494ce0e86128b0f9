// Build step for -DQUIVALE_MAP: a floor plan (BMP or PNG) of the viewer's
// size turned into the 16-colour BMP the viewer embeds.
//   quivale_map_convert IN OUT
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/safe_write.h"
#include "image/plan_image.h"
#include "palette_bmp.h"
#include "render/plot_painter.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "quivale_map_convert: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: quivale_map_convert IN OUT");
    const std::string in = argv[1];
    const std::string out = argv[2];
    PixelImage image;
    std::string error;
    if (!ReadPlanImage(in, image, error)) return Fail("cannot read '" + in + "': " + error);
    if (image.width != kPlotWidth || image.height != kPlotHeight)
        return Fail("'" + in + "' is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                    " pixels; the viewer's floor plan must be " + std::to_string(kPlotWidth) + " x " +
                    std::to_string(kPlotHeight));
    const std::vector<unsigned char> bmp = EncodePaletteBmp(image);
    SafeFileWriter writer(out);
    errno = 0;
    if (!writer.Open() || !writer.Write(bmp.data(), bmp.size()) || !writer.Commit())
        return Fail("cannot write '" + out + "': " + (errno ? std::strerror(errno) : "write failed"));
    return 0;
}
