/*
 * Describes the texture pixel formats to the GL upload code and converts decoded image bytes to
 * them. One table, indexed by the enum value, supplies bit depth, name and upload format, while
 * convertImagePixels repacks pixels on the CPU with a small pack function for each 16-bit target.
 * Its output is empty both when the source bytes serve as they are and when memory runs out, so
 * the returned bool must be read together with the buffer.
 */
#include "core/textures/texture_pixel_format.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace engine2d
{

namespace
{

struct FormatRow
{
    unsigned int bitsPerPixel;
    const char* name;
    unsigned int glFormat; // 0: nothing is uploaded
    unsigned int glType;
};

// The rows must follow the values of SGTexture2DPixelFormat, because rowFor uses the value as the
// index: RGB565 is 2, hence the third row.
const FormatRow kFormats[] = {
    {32, "RGBA8888", GL_RGBA, GL_UNSIGNED_BYTE},
    {32, "RGB888", GL_RGB, GL_UNSIGNED_BYTE},
    {16, "RGB565", GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {8, "A8", GL_ALPHA, GL_UNSIGNED_BYTE},
    {8, "I8", GL_LUMINANCE, GL_UNSIGNED_BYTE},
    {16, "AI88", GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    {16, "RGBA4444", GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {16, "RGB5A1", GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {4, "PVRTC4", 0, 0},
    {2, "PVRTC2", 0, 0},
};

const FormatRow* rowFor(SGTexture2DPixelFormat format)
{
    // The cast turns a negative value into a huge index, so one comparison rejects both ends of
    // the range.
    const auto index = static_cast<unsigned int>(format);
    return index < sizeof kFormats / sizeof kFormats[0] ? &kFormats[index] : nullptr;
}

uint16_t pack565(const unsigned char* p)
{
    // For example 255, 128, 0 gives 31 << 11 | 32 << 5 | 0 = 0xFC00.
    return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
}

uint16_t pack4444(const unsigned char* p)
{
    return static_cast<uint16_t>(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) |
                                 (p[3] >> 4));
}

uint16_t pack5551(const unsigned char* p)
{
    // Alpha shrinks to its top bit: 128 and above becomes opaque, 127 and below fully transparent.
    return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 3) << 6) | ((p[2] >> 3) << 1) |
                                 (p[3] >> 7));
}

// Packs every pixel into one native 16-bit word.
template <typename Pack>
ByteBuffer packWords(const unsigned char* pixels, size_t count, size_t stride, Pack pack)
{
    ByteBuffer out = ByteBuffer::allocate(count * 2);
    // Bounded by the buffer's size rather than by count, so a failed allocation writes nothing.
    for (size_t i = 0; i < out.size() / 2; ++i)
    {
        const uint16_t word = pack(pixels + i * stride);
        std::memcpy(out.data() + i * 2, &word, 2);
    }
    return out;
}

} // namespace

unsigned int bitsPerPixelForPixelFormat(SGTexture2DPixelFormat format)
{
    const FormatRow* row = rowFor(format);
    return row != nullptr ? row->bitsPerPixel : ~0u;
}

const char* stringForPixelFormat(SGTexture2DPixelFormat format)
{
    const FormatRow* row = rowFor(format);
    return row != nullptr ? row->name : nullptr;
}

bool glUploadFormatFor(SGTexture2DPixelFormat format, unsigned int& glFormat,
                       unsigned int& glType)
{
    const FormatRow* row = rowFor(format);
    if (row == nullptr || row->glFormat == 0)
    {
        return false;
    }
    glFormat = row->glFormat;
    glType = row->glType;
    return true;
}

int unpackAlignmentForRowBytes(unsigned long long bytesPerRow)
{
    // An alignment that divides the row makes GL expect no padding between rows. Ten pixels of 3
    // bytes make 30 bytes, which 8 and 4 do not divide, so the answer is 2.
    if (bytesPerRow % 8 == 0)
    {
        return 8;
    }
    if (bytesPerRow % 4 == 0)
    {
        return 4;
    }
    return bytesPerRow % 2 == 0 ? 2 : 1;
}

SGTexture2DPixelFormat textureFormatForImage(bool hasAlpha, int bitsPerComponent,
                                             SGTexture2DPixelFormat defaultAlphaFormat)
{
    if (hasAlpha)
    {
        return defaultAlphaFormat;
    }
    return bitsPerComponent >= 8 ? kSGTexture2DPixelFormat_RGB888
                                 : kSGTexture2DPixelFormat_RGB565;
}

bool convertImagePixels(const unsigned char* pixels, unsigned int width, unsigned int height,
                        bool hasAlpha, SGTexture2DPixelFormat target, ByteBuffer& out)
{
    // Cleared first, so that the early returns below leave it empty, the sign that the source
    // bytes can be used.
    out.clear();
    const size_t count = static_cast<size_t>(width) * height;
    const size_t stride = hasAlpha ? 4 : 3;
    ByteBuffer converted;
    switch (target)
    {
    // This target takes both 3-byte and 4-byte pixels; the stride steps over the alpha byte when
    // there is one.
    case kSGTexture2DPixelFormat_RGB565:
        converted = packWords(pixels, count, stride, pack565);
        break;
    case kSGTexture2DPixelFormat_A8:
    case kSGTexture2DPixelFormat_RGBA4444:
    case kSGTexture2DPixelFormat_RGB5A1:
    case kSGTexture2DPixelFormat_RGB888:
        if (!hasAlpha)
        {
            // Without an alpha byte to read these keep the bytes as they are (RGB888), or
            // have nothing to convert from.
            return true;
        }
        if (target == kSGTexture2DPixelFormat_RGBA4444)
        {
            converted = packWords(pixels, count, 4, pack4444);
        }
        else if (target == kSGTexture2DPixelFormat_RGB5A1)
        {
            converted = packWords(pixels, count, 4, pack5551);
        }
        else if (target == kSGTexture2DPixelFormat_A8)
        {
            converted = ByteBuffer::allocate(count);
            for (size_t i = 0; i < converted.size(); ++i)
            {
                converted.data()[i] = pixels[i * 4 + 3];
            }
        }
        else
        {
            converted = ByteBuffer::allocate(count * 3);
            for (size_t i = 0; i < converted.size() / 3; ++i)
            {
                std::memcpy(converted.data() + i * 3, pixels + i * 4, 3);
            }
        }
        break;
    default:
        return true;
    }
    // An empty result for pixels to convert means the allocation failed.
    const bool isConverted = !converted.empty() || count == 0;
    out = std::move(converted);
    return isConverted;
}

} // namespace engine2d
