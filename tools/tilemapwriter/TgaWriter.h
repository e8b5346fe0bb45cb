#pragma once

#include <cstdint>
#include <string>

namespace tilemapwriter
{

// A TGA file: the 18-byte header (image type, signed 16-bit sizes, depth, descriptor) and
// the pixel bytes exactly as given (raw pixels or run-length packets).
std::string tgaFile(uint8_t imageType, int16_t width, int16_t height, uint8_t depth,
                    uint8_t descriptor, const std::string& pixelBytes);

} // namespace tilemapwriter
