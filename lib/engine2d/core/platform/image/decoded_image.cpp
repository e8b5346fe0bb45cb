/*
 * Prepares the pixel memory of a decoded picture and converts its colours between straight and
 * premultiplied alpha. A decoder first has its size checked and its buffer allocated, four bytes
 * per pixel, then fills the buffer. The two alpha functions work in place on such pixels and read
 * the alpha byte without changing it.
 */
#include "core/platform/image/decoded_image.h"

#include "core/log/SGLog.h"

#include <algorithm>
#include <new>

namespace engine2d
{

bool allocateDecodedImage(uint64_t width, uint64_t height, const char* format, DecodedImage& image)
{
    if (width == 0 || height == 0)
    {
        SGLogFormat("image %s: empty size %llu x %llu refused", format,
                    static_cast<unsigned long long>(width),
                    static_cast<unsigned long long>(height));
        return false;
    }
    // This check must come before the product below: two huge 64-bit sides could wrap it to a
    // small byte count that passes the cap.
    if (width > kMaxImageSide || height > kMaxImageSide)
    {
        SGLogFormat("image %s: size %llu x %llu refused, the largest side is %llu", format,
                    static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
                    static_cast<unsigned long long>(kMaxImageSide));
        return false;
    }
    const uint64_t byteCount = width * height * 4;
    if (byteCount > kMaxImageBytes)
    {
        SGLogFormat("image %s: size %llu x %llu needs %llu bytes, above the cap of %llu", format,
                    static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
                    static_cast<unsigned long long>(byteCount),
                    static_cast<unsigned long long>(kMaxImageBytes));
        return false;
    }
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[byteCount]);
    if (!pixels)
    {
        SGLogFormat("image %s: cannot allocate %llu bytes for %llu x %llu pixels", format,
                    static_cast<unsigned long long>(byteCount),
                    static_cast<unsigned long long>(width),
                    static_cast<unsigned long long>(height));
        return false;
    }
    // The image is written only from here on, so each refusal above leaves it as it was.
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
            // Adding 127 rounds to the nearest value: 100 at alpha 129 gives 13027 / 255 = 51,
            // where plain division would give 50.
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
            // Alpha 0 would divide by zero, and its colour is lost anyway, so it becomes black.
            // The cap catches colours larger than their alpha: 200 at alpha 100 gives 510, stored
            // as 255.
            rgba[c] = alpha == 0 ? 0
                                 : static_cast<unsigned char>(
                                       std::min(255u, (rgba[c] * 255u + alpha / 2) / alpha));
        }
    }
}

} // namespace engine2d
