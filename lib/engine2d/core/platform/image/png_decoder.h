#pragma once

#include "core/platform/image/decoded_image.h"

#include <cstddef>

namespace engine2d
{

// Decodes a whole PNG held in memory to 8-bit RGBA: palettes, grey, low bit depths and
// transparency chunks are expanded, 16-bit samples scaled to 8 bits, and the colours are
// premultiplied when the picture has alpha. Gamma and colour-profile chunks are not applied.
// Truncated data, a bad checksum on a critical chunk or a refused size logs and returns
// false, leaving image as it was. Safe on any thread.
bool decodePng(const unsigned char* bytes, size_t length, DecodedImage& image);

} // namespace engine2d
