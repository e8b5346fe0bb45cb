#pragma once

#include "core/image/codecs/decoded_image.h"

#include <cstddef>

namespace engine2d
{

// Decodes a whole JPEG held in memory (baseline or progressive; grey, YCbCr, RGB, CMYK or
// YCCK) to 8-bit RGBA with opaque alpha, never premultiplied. Data that ends before the end
// marker, a corrupt stream, too many progressive scans or a refused size logs and returns
// false, leaving image as it was. Safe on any thread.
bool decodeJpeg(const unsigned char* bytes, size_t length, DecodedImage& image);

} // namespace engine2d
