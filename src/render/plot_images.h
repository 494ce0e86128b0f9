// The two images of the plot, each selected into a memory surface ready to
// copy from: what the window keeps for its repaints and what the headless
// render draws with.
#pragma once

#include "platform/gdi.h"
#include "platform/raster/pixel_image.h"

class PlotImages {
public:
    // How loading the built-in images went, step by step in this order.
    enum class LoadStep { Done, NoMap, NoMapSurface, NoMark, NoMarkSurface };

    // The executable's "map" and "redx", in surfaces like `like` (null: like
    // the screen).
    LoadStep LoadBuiltIn(CDC* like);
    // The same; false if any step failed.
    bool LoadBuiltIn() { return LoadBuiltIn(nullptr) == LoadStep::Done; }
    // Another map instead of the built-in one (any size).
    bool UseMap(const PixelImage& map);
    // The same, taking the pixels over: a plan of millions of pixels is not copied.
    bool UseMap(PixelImage&& map);

    int MapWidth() const;
    int MapHeight() const;

    CBitmap m_bmpMap;
    CBitmap m_bmpMark;
    CDC m_dcMap;
    CDC m_dcMark;
};
