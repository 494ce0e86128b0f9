// What a zoomed or scrolled view must show, worked out from the plot at 1:1
// by the definition of the view alone: zoomed in k times, client pixel c
// shows plan pixel floor((c + s) / k); reduced n times, plan pixel
// (c + s) n + n / 2 (s the scroll position). Beyond the 1:1 picture: white.
#pragma once

#include <string>

#include "platform/raster/pixel_image.h"

PixelImage ExpectedView(const PixelImage& full, int zoomIn, int zoomOut, int scrollX, int scrollY, int clientWidth,
                        int clientHeight);

// A plan of the given size with a pattern in every pixel (so that a pixel
// from the wrong place shows): walls of a grid, and colours that change with
// the place.
PixelImage PatternPlan(int width, int height);
