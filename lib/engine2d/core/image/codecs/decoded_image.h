#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine2d
{

// Widths and heights are kept in 16 bits, so a picture may not be wider or taller than this.
constexpr uint64_t kMaxImageSide = 65535;

// Largest RGBA buffer a picture may need (an 8192 x 8192 picture): decoding refuses larger
// headers before allocating anything.
constexpr uint64_t kMaxImageBytes = uint64_t(256) << 20;

// What every decoder produces: 8-bit RGBA pixels, rows from the top, no padding between rows.
struct DecodedImage
{
    std::unique_ptr<unsigned char[]> pixels;
    uint16_t width = 0;
    uint16_t height = 0;
    // True when the source carried alpha and the colours are premultiplied by it.
    bool premultiplied = false;

    size_t byteCount() const
    {
        return size_t(width) * height * 4;
    }
};

// Null when a picture of width x height is within the side limit and, as RGBA, the byte cap;
// else what it breaks, as text for a log line. Every image kind is held to these limits
// before anything of its size is allocated.
const char* imageSizeRefusal(uint64_t width, uint64_t height);

// Checks a size taken from a header against the side limit and the byte cap, then allocates
// the pixel buffer (not cleared) and sets the sizes. Logs and returns false when the size is
// refused or the memory is not there; image is then left as it was. format names the source
// in the log line.
bool allocateDecodedImage(uint64_t width, uint64_t height, const char* format, DecodedImage& image);

// Multiplies the colour bytes of count RGBA pixels by their alpha, rounding to nearest.
void premultiplyAlpha(unsigned char* rgba, size_t count);

// Reverses premultiplyAlpha as far as 8 bits allow; colours of transparent pixels become 0.
void unpremultiplyAlpha(unsigned char* rgba, size_t count);

} // namespace engine2d
