/*
 * Holds decoded pictures to shared size limits, allocates their RGBA buffer, and converts pixels
 * to and from premultiplied alpha. allocateDecodedImage relies on imageSizeRefusal to bound the
 * sizes before it multiplies or narrows them. The two alpha conversions work in place on tightly
 * packed pixels.
 */
#include "core/image/codecs/decoded_image.h"

#include "core/log/SGLog.h"

#include <algorithm>
#include <new>

namespace engine2d
{

const char* imageSizeRefusal(uint64_t width, uint64_t height)
{
    if (width == 0 || height == 0)
    {
        return "the size is empty";
    }
    if (width > kMaxImageSide || height > kMaxImageSide)
    {
        return "a side is above 65535 pixels";
    }
    // Both sides are at most 65535 here, so the 64-bit product cannot wrap. 8192 x 8192 x 4 is
    // exactly the cap and passes; 8193 x 8192 is refused.
    if (width * height * 4 > kMaxImageBytes)
    {
        return "its RGBA pixels would take more than 256 MiB";
    }
    return nullptr;
}

bool allocateDecodedImage(uint64_t width, uint64_t height, const char* format, DecodedImage& image)
{
    if (const char* refusal = imageSizeRefusal(width, height))
    {
        SGLogError("image %s: size %llu x %llu refused before decoding: %s", format,
                   static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
                   refusal);
        return false;
    }
    const uint64_t byteCount = width * height * 4;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[byteCount]);
    if (!pixels)
    {
        SGLogError("image %s: cannot allocate %llu bytes for %llu x %llu pixels", format,
                   static_cast<unsigned long long>(byteCount),
                   static_cast<unsigned long long>(width), static_cast<unsigned long long>(height));
        return false;
    }
    // The image is written only once nothing can fail any more; premultiplied is left for the
    // decoder to set.
    image.pixels = std::move(pixels);
    image.width = static_cast<uint16_t>(width);
    image.height = static_cast<uint16_t>(height);
    return true;
}

void premultiplyAlpha(unsigned char* rgba, size_t count)
{
    for (size_t i = 0; i < count; ++i, rgba += 4)
    {
        const unsigned alpha = rgba[3];
        if (alpha == 255)
        {
            continue;
        }
        for (int c = 0; c < 3; ++c)
        {
            // Adding 127 rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100.
            rgba[c] = static_cast<unsigned char>((rgba[c] * alpha + 127) / 255);
        }
    }
}

void unpremultiplyAlpha(unsigned char* rgba, size_t count)
{
    for (size_t i = 0; i < count; ++i, rgba += 4)
    {
        const unsigned alpha = rgba[3];
        if (alpha == 255)
        {
            continue;
        }
        for (int c = 0; c < 3; ++c)
        {
            // The clamp matters when a colour exceeds its alpha: 200 at alpha 100 would give 510.
            // Rounding can lose a step: 100 at alpha 128 returns 199, not 200.
            rgba[c] = alpha == 0 ? 0
                                 : static_cast<unsigned char>(
                                       std::min(255u, (rgba[c] * 255u + alpha / 2) / alpha));
        }
    }
}

} // namespace engine2d
