/*
 * Tells image containers apart by comparing their leading bytes with fixed signatures, tried in
 * turn until one matches. Null, short or unmatched data yields kUnknown.
 */
#include "core/image/codecs/image_signature.h"

#include <cstring>

namespace engine2d
{

namespace
{

// The count is passed in because the TIFF prefixes contain zero bytes, which would end a strlen
// early. Checking length first keeps memcmp inside the data.
bool startsWith(const unsigned char* bytes, size_t length, const char* prefix, size_t count)
{
    return length >= count && std::memcmp(bytes, prefix, count) == 0;
}

} // namespace

ImageSignature detectImageSignature(const unsigned char* bytes, size_t length)
{
    if (bytes == nullptr)
    {
        return ImageSignature::kUnknown;
    }
    if (startsWith(bytes, length, "\x89PNG\r\n\x1a\n", 8))
    {
        return ImageSignature::kPng;
    }
    if (startsWith(bytes, length, "\xff\xd8\xff", 3))
    {
        return ImageSignature::kJpeg;
    }
    // Classic TIFF (42) and BigTIFF (43), in either byte order.
    if (startsWith(bytes, length, "II*\0", 4) || startsWith(bytes, length, "MM\0*", 4) ||
        startsWith(bytes, length, "II+\0", 4) || startsWith(bytes, length, "MM\0+", 4))
    {
        return ImageSignature::kTiff;
    }
    // Bytes 4 to 7 hold the RIFF chunk size, which varies, so they are skipped.
    if (length >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 &&
        std::memcmp(bytes + 8, "WEBP", 4) == 0)
    {
        return ImageSignature::kWebp;
    }
    return ImageSignature::kUnknown;
}

} // namespace engine2d
