// Inside a surface handle: where its pixels are and its drawing state.
#pragma once

#include "platform/gdi.h"

struct DeviceContext {
    HBITMAP bitmap = nullptr;  // selected into a memory surface
    raster::Target target{nullptr, 0, 0, 0, {0, 0, 0, 0}};
    raster::ClipRect ownClip{0, 0, 0, 0};  // the clip the surface came with
    HPEN pen = nullptr;  // null: the default black one-pixel pen
    raster::Point position{0, 0};
    int arcDirection = AD_COUNTERCLOCKWISE;
};

// The pixel value of a colour.
inline raster::Pixel PixelOf(COLORREF color) {
    return raster::MakePixel(GetRValue(color), GetGValue(color), GetBValue(color));
}
