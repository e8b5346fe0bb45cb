#pragma once

#include "core/image/codecs/decoded_image.h"

#include <cstddef>
#include <string>

namespace engine2d
{

// Decodes a whole PNG held in memory to 8-bit RGBA: palettes, grey, low bit depths and
// transparency chunks are expanded, 16-bit samples scaled to 8 bits, and the colours are
// premultiplied when the picture has alpha. Gamma and colour-profile chunks are not applied.
// Truncated data or a bad checksum on a critical chunk returns false with libpng's message in
// failure; a refused size logs and returns false. Either leaves image as it was. Safe on any
// thread.
bool decodePng(const unsigned char* bytes, size_t length, DecodedImage& image,
               std::string& failure);

} // namespace engine2d
