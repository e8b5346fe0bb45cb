/*
 * Packs the image fields into a zero-filled header, 16-bit sizes low byte first, and appends the
 * pixels.
 */
#include "tilemapwriter/TgaWriter.h"

namespace tilemapwriter
{

std::string tgaFile(uint8_t imageType, int16_t width, int16_t height, uint8_t depth,
                    uint8_t descriptor, const std::string& pixelBytes)
{
    std::string header(18, '\0');
    header[2] = static_cast<char>(imageType);
    // Going through uint16_t keeps a negative size's bit pattern: -2 is stored as the bytes FE FF.
    header[12] = static_cast<char>(static_cast<uint16_t>(width) & 0xFF);
    header[13] = static_cast<char>(static_cast<uint16_t>(width) >> 8);
    header[14] = static_cast<char>(static_cast<uint16_t>(height) & 0xFF);
    header[15] = static_cast<char>(static_cast<uint16_t>(height) >> 8);
    header[16] = static_cast<char>(depth);
    header[17] = static_cast<char>(descriptor);
    return header + pixelBytes;
}

} // namespace tilemapwriter
