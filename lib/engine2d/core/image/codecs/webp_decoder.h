#pragma once

#include "core/image/codecs/decoded_image.h"

#include <cstddef>

namespace engine2d
{

// Decodes a still WebP (lossy or lossless) held in memory to 8-bit RGBA. With premultiply,
// pictures that carry alpha come out premultiplied; otherwise colours stay straight. Truncated
// or corrupt data, an animation or a refused size logs and returns false, leaving image as it
// was. Safe on any thread.
bool decodeWebp(const unsigned char* bytes, size_t length, bool premultiply, DecodedImage& image);

} // namespace engine2d
