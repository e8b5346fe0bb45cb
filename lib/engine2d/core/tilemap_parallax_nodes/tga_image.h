#pragma once

#include <cstddef>
#include <cstdint>

namespace engine2d
{

// Outcome of reading a TGA file.
enum
{
    TGA_OK = 0,
    // The file is shorter than the pixel data it declares; for run-length data, too short to
    // hold that many pixels even in runs of the longest kind.
    TGA_ERROR_READING_FILE = 2,
    // Colour-mapped images (type 1) are not supported.
    TGA_ERROR_INDEXED_COLOR = 3,
    // A header shorter than 18 bytes, or no memory for the pixels.
    TGA_ERROR_MEMORY = 4,
    // An image type other than 1, 2, 3 and 10.
    TGA_ERROR_COMPRESSED_FILE = 5,
    // A width or height that is not positive, a depth that is not 8, 16, 24 or 32 bits, or
    // more pixel bytes than kMaxTGAPixelBytes.
    TGA_ERROR_BAD_HEADER = 6,
};

// Largest pixel buffer a TGA file may ask for.
constexpr size_t kMaxTGAPixelBytes = 64u * 1024u * 1024u;

// A TGA image read into memory: width × height × (pixelDepth / 8) bytes in imageData, the
// bottom row first unless the file stored the top row first; red first for depths of 24
// bits and more.
struct sgImageTGA
{
    int status;
    uint8_t type;
    uint8_t pixelDepth;
    int16_t width;
    int16_t height;
    uint8_t* imageData;
    int flipped;
};

// The image of the file read through CQHelperFunc::readFileData; null when nothing could be
// read. A record whose status is not TGA_OK holds no pixels. Free it with tgaDestroy.
sgImageTGA* tgaLoad(const char* path);
// The same from bytes in memory; never null.
sgImageTGA* tgaLoadFromBytes(const unsigned char* bytes, size_t length);
// Frees the pixels and the record; null is ignored.
void tgaDestroy(sgImageTGA* image);

} // namespace engine2d
