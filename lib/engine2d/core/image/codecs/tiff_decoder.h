#pragma once

#include "core/image/codecs/decoded_image.h"

#include <cstddef>

namespace engine2d
{

// Decodes the first page of a TIFF held in memory to 8-bit RGBA through libtiff's RGBA
// reader (any photometric interpretation and compression it supports). Pictures with an
// alpha sample come out premultiplied, others opaque. A read error, a refused size or an
// unsupported layout logs and returns false, leaving image as it was. Safe on any thread:
// libtiff reports through handlers set per file, never through its process-wide ones.
bool decodeTiff(const unsigned char* bytes, size_t length, DecodedImage& image);

} // namespace engine2d
