#pragma once

#include "core/textures/texture_pixel_format.h"

#include <cstddef>
#include <cstdint>

// The layout of PVR texture files (container versions 2 and 3): header fields, the pixel
// format table and the walk that finds each mipmap level in the data. No GL here.

namespace engine2d
{

constexpr unsigned int kPVRMaxMipmaps = 16;
constexpr size_t kPVRHeaderBytes = 52;

// One row of the pixel format table.
struct PVRFormatRow
{
    uint32_t glInternalFormat;
    uint32_t glFormat; // 0 for compressed rows
    uint32_t glType;   // 0 for compressed rows
    uint32_t bitsPerPixel;
    bool isCompressed;
    bool hasAlpha;
    SGTexture2DPixelFormat pixelFormat;
};

// What the GL can take; the walk refuses rows it cannot.
struct PVRCapabilities
{
    bool supportsPVRTC = false;
    bool supportsNPOT = false;
    bool supportsBGRA8888 = false;
};

struct PVRLevel
{
    const unsigned char* address = nullptr;
    uint32_t length = 0;
};

// A parsed file: its format row, level 0 size, alpha flags and levels pointing into the data.
struct PVRLayout
{
    const PVRFormatRow* row = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    bool hasAlpha = false;
    bool hasPremultipliedAlpha = false;
    bool forcePremultipliedAlpha = false;
    unsigned int levelCount = 0;
    PVRLevel levels[kPVRMaxMipmaps];
};

// Each fills layout from a whole file in memory. False with *error naming the failed check
// (layout then unspecified); a file of the other version fails without touching the data
// past its tag.
bool readPVRVersion2(const unsigned char* data, size_t length, const PVRCapabilities& caps,
                     PVRLayout& layout, const char** error);
bool readPVRVersion3(const unsigned char* data, size_t length, const PVRCapabilities& caps,
                     PVRLayout& layout, const char** error);

// Version 2, else version 3. On failure *error holds the reason of the version whose tag
// matched, or says that neither did.
bool readPVRData(const unsigned char* data, size_t length, const PVRCapabilities& caps,
                 PVRLayout& layout, const char** error);

// Bytes GL reads for one uncompressed level of w × h pixels of the row, rows unpadded.
uint64_t pvrUncompressedLevelBytes(const PVRFormatRow& row, uint32_t width, uint32_t height);

} // namespace engine2d
