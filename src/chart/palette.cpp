#include "chart/palette.h"

namespace {

constexpr std::uint32_t kOkabeIto[kPaletteSize] = {
    0x0072B2,  // blue
    0xD55E00,  // vermilion
    0x009E73,  // bluish green
    0xCC79A7,  // reddish purple
    0xE69F00,  // orange
    0x56B4E9,  // sky blue
    0x000000,  // black
    0xF0E442,  // yellow
};

}  // namespace

std::uint32_t CurveColour(std::size_t index) { return kOkabeIto[index % kPaletteSize]; }
