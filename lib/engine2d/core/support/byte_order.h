#pragma once

#include <cstddef>
#include <cstdint>

// Unsigned integers of 1 to 8 bytes in a fixed byte order, read from and written to byte
// buffers whatever the machine's own order. Callers check that the bytes are there.
namespace engine2d
{

inline uint64_t readBigEndian(const unsigned char* bytes, size_t width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
    {
        value = (value << 8) | bytes[i];
    }
    return value;
}

inline uint64_t readLittleEndian(const unsigned char* bytes, size_t width)
{
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;)
    {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Writes the low `width` bytes of the value.
inline void writeBigEndian(unsigned char* bytes, uint64_t value, size_t width)
{
    for (size_t i = width; i-- > 0;)
    {
        bytes[i] = static_cast<unsigned char>(value);
        value >>= 8;
    }
}

// Writes the low `width` bytes of the value.
inline void writeLittleEndian(unsigned char* bytes, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
    {
        bytes[i] = static_cast<unsigned char>(value);
        value >>= 8;
    }
}

inline uint16_t readBigEndian16(const unsigned char* bytes)
{
    return static_cast<uint16_t>(readBigEndian(bytes, 2));
}

inline uint32_t readBigEndian32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(readBigEndian(bytes, 4));
}

inline uint32_t readLittleEndian32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(readLittleEndian(bytes, 4));
}

} // namespace engine2d
