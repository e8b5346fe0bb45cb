#pragma once

#include <cstddef>
#include <cstdint>

namespace engine2d
{

// Reads the compact form of an unsigned 32-bit integer, whose first byte says its width: below
// 0x80 the byte is the value; 0x80-0xBF starts a two-byte big-endian word, masked with 0x7FFF;
// 0xC0-0xDF a four-byte word, masked with 0x3FFFFFFF; 0xE0 and above is a marker before a
// four-byte word taken whole.
//
// The stream is reached through three calls, so each stream keeps its own way of failing:
// `peekByte()` gives the first byte without taking it, `skipByte()` takes one byte, and
// `readBigEndian(width)` takes the next `width` bytes (2 or 4) as one big-endian number.
template <typename Stream> uint32_t readCompactUint32(Stream& stream)
{
    const uint8_t first = stream.peekByte();
    if (first < 0x80)
    {
        stream.skipByte();
        return first;
    }
    if (first < 0xC0)
    {
        return static_cast<uint32_t>(stream.readBigEndian(2)) & 0x7FFFu;
    }
    if (first < 0xE0)
    {
        return static_cast<uint32_t>(stream.readBigEndian(4)) & 0x3FFFFFFFu;
    }
    stream.skipByte();
    return static_cast<uint32_t>(stream.readBigEndian(4));
}

} // namespace engine2d
