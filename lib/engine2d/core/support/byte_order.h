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

// Writes the low `width` bytes of the value. The loop also stops after the value's eight
// bytes, which lets the compiler see that an eight-byte buffer is never overrun.
inline void writeLittleEndian(unsigned char* bytes, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width && i < sizeof value; ++i)
    {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// The fixed widths spelled out: the compiler turns these into single loads and byte swaps.
inline uint16_t readBigEndian16(const unsigned char* bytes)
{
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

inline uint32_t readBigEndian32(const unsigned char* bytes)
{
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]);
}

inline uint32_t readLittleEndian32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

inline uint64_t readLittleEndian64(const unsigned char* bytes)
{
    return static_cast<uint64_t>(readLittleEndian32(bytes)) |
           (static_cast<uint64_t>(readLittleEndian32(bytes + 4)) << 32);
}

inline void writeLittleEndian64(unsigned char* bytes, uint64_t value)
{
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
    bytes[2] = static_cast<unsigned char>(value >> 16);
    bytes[3] = static_cast<unsigned char>(value >> 24);
    bytes[4] = static_cast<unsigned char>(value >> 32);
    bytes[5] = static_cast<unsigned char>(value >> 40);
    bytes[6] = static_cast<unsigned char>(value >> 48);
    bytes[7] = static_cast<unsigned char>(value >> 56);
}

} // namespace engine2d
