#pragma once

#include <cstdint>
#include <string>

// Small PVR files built in memory for the loader's tests.

namespace engine2d_test
{

inline void putLE32(std::string& out, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A version 2 file: header, then data bytes (the data length field says dataLength).
inline std::string makePVRVersion2(uint32_t width, uint32_t height, uint32_t pixelType,
                                   uint32_t dataLength, const std::string& data,
                                   uint32_t alphaMask = 0xFF)
{
    std::string out(52, '\0');
    putLE32(out, 0, 52);
    putLE32(out, 4, height);
    putLE32(out, 8, width);
    putLE32(out, 16, pixelType);
    putLE32(out, 20, dataLength);
    putLE32(out, 40, alphaMask);
    out.replace(44, 4, "PVR!");
    return out + data;
}

// A version 3 file; format is the 8 format bytes.
inline std::string makePVRVersion3(uint32_t width, uint32_t height, const std::string& format,
                                   uint32_t mipmaps, uint32_t metadataLength,
                                   const std::string& data, uint32_t flags = 0)
{
    std::string out(52, '\0');
    out.replace(0, 4, std::string("PVR\x03", 4));
    putLE32(out, 4, flags);
    out.replace(8, 8, format);
    putLE32(out, 24, height);
    putLE32(out, 28, width);
    putLE32(out, 44, mipmaps);
    putLE32(out, 48, metadataLength);
    return out + data;
}

inline std::string rgba8888Format()
{
    return std::string("rgba\x08\x08\x08\x08", 8);
}

} // namespace engine2d_test
