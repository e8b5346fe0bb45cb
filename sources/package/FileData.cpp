/*
 * Holds one payload in memory and inflates zlib streams into such blocks. A claimed size is tested
 * against the payload cap and against what the stored length could yield before a buffer is made
 * for it. The stream is inflated into a local block, which moves to the caller after zlib reports
 * success and the exact size, so a failure leaves the caller's block empty.
 */
#include "package/FileData.h"

#include "core/log/SGLog.h"
#include "package/pak_format.h"

#include <new>
#include <utility>
#include <zlib.h>

using engine2d::SGLogError;

// A length of 0 succeeds with a null buffer, so null bytes alone do not mean failure.
bool FileData::allocate(int32_t newLength)
{
    clear();
    if (newLength < 0 || newLength > pak::kMaxPayloadBytes)
    {
        return false;
    }
    if (newLength > 0)
    {
        bytes.reset(new (std::nothrow) uint8_t[static_cast<size_t>(newLength)]);
        if (bytes == nullptr)
        {
            return false;
        }
    }
    length = newLength;
    return true;
}

void FileData::clear()
{
    bytes.reset();
    length = 0;
}

namespace pak
{

namespace
{

// Deflate cannot expand data by more than about 1032 to 1, so a larger claimed size is false
// and is refused before a buffer of that size is made.
constexpr int64_t kMaxInflateRatio = 1040;
// Loosens the bound for tiny streams: 10 stored bytes may claim up to 10 * 1040 + 1024 = 11424.
constexpr int64_t kInflateSlackBytes = 1024;

} // namespace

bool canInflateTo(int32_t storedLength, int32_t originalSize)
{
    // Widened before multiplying: from 2064889 stored bytes on, the product no longer fits in 32
    // bits.
    const int64_t largest = static_cast<int64_t>(storedLength) * kMaxInflateRatio +
                            kInflateSlackBytes;
    return storedLength >= 0 && originalSize >= 0 && originalSize <= kMaxPayloadBytes &&
           originalSize <= largest;
}

bool inflatePayload(const std::string& name, const FileData& stored, int32_t originalSize,
                    FileData& out)
{
    // Cleared before the input is read, so `stored` and `out` must be different blocks.
    out.clear();
    if (originalSize < 0 || originalSize > kMaxPayloadBytes)
    {
        SGLogError("pak entry %s: original size %d is outside 0..%d", name.c_str(), originalSize,
                    kMaxPayloadBytes);
        return false;
    }
    if (!canInflateTo(stored.length, originalSize))
    {
        SGLogError("pak entry %s: %d stored bytes cannot inflate to %d", name.c_str(),
                    stored.length, originalSize);
        return false;
    }
    FileData inflated;
    if (!inflated.allocate(originalSize))
    {
        SGLogError("pak entry %s: no memory for %d inflated bytes", name.c_str(), originalSize);
        return false;
    }
    // zlib wants a writable buffer even for an empty result.
    uint8_t spare = 0;
    // Goes in as the buffer's size and comes back as the bytes produced. A stream that ends early
    // still gives Z_OK, so the count is compared as well.
    uLongf inflatedLength = static_cast<uLongf>(originalSize);
    const uint8_t* source = stored.bytes != nullptr ? stored.bytes.get() : &spare;
    const int status = uncompress(originalSize > 0 ? inflated.bytes.get() : &spare, &inflatedLength,
                                  source, static_cast<uLong>(stored.length));
    if (status != Z_OK || inflatedLength != static_cast<uLongf>(originalSize))
    {
        SGLogError("pak entry %s: inflating %d bytes to %d failed (zlib %d, got %lu)",
                    name.c_str(), stored.length, originalSize, status,
                    static_cast<unsigned long>(inflatedLength));
        return false;
    }
    out = std::move(inflated);
    return true;
}

} // namespace pak
