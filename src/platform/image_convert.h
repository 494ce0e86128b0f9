// Inside the platform: toolkit images as our plain pixels.
#pragma once

#include <QImage>

#include "platform/image_file.h"

PixelImage PixelImageFrom(const QImage& source);
