/*
 * Turns encoded or raw picture bytes into RGBA pixels held by the image, and writes those pixels
 * back out as PNG or JPEG. Files and memory blocks both end up in decodeBytes, which takes the raw
 * path, the forced WebP path or the path chosen by signature. Every success goes through
 * adoptPixels, the one place that replaces the stored pixels, so a failed load changes nothing.
 * Saving runs the other way: pixels are converted in a scratch buffer if needed, encoded in
 * memory, and only then put in place of the file.
 */
#include "core/image/SGImage.h"

#include "core/file_io/atomic_file.h"
#include "core/file_utils/CQHelperFunc.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/image/codecs/decoded_image.h"
#include "core/image/codecs/image_signature.h"
#include "core/image/codecs/jpeg_decoder.h"
#include "core/image/codecs/jpeg_encoder.h"
#include "core/image/codecs/png_decoder.h"
#include "core/image/codecs/png_encoder.h"
#include "core/image/codecs/tiff_decoder.h"
#include "core/image/codecs/webp_decoder.h"
#include "core/log/SGLog.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace engine2d
{

namespace
{

// Quality of saved JPEGs: the highest, as screenshots and captures are saved once.
constexpr int kSavedJpegQuality = 100;

// A temporary file beside path replaces it only once complete, so readers never see a
// half-written picture and a failed save leaves the old file.
bool writeFileAtomically(const char* path, const std::vector<unsigned char>& bytes)
{
    if (!replaceFileAtomically(path, bytes.data(), bytes.size()))
    {
        SGLogError("image: cannot write %zu bytes to %s", bytes.size(), path);
        return false;
    }
    return true;
}

// Picks the decoder by the leading bytes. Pictures with alpha come out premultiplied, as the
// texture code expects of every format but the WebP and raw-data paths. On failure, cause says
// why for the file's load-failure line (the decoder has logged its own details).
bool decodeRecognised(const unsigned char* bytes, size_t length, DecodedImage& decoded,
                      std::string& cause)
{
    switch (detectImageSignature(bytes, length))
    {
    case ImageSignature::kPng:
    {
        std::string failure;
        if (decodePng(bytes, length, decoded, failure))
        {
            return true;
        }
        // The decoder's own reason is appended after a colon when it gives one.
        cause = "damaged PNG image" + (failure.empty() ? std::string() : ": " + failure);
        return false;
    }
    case ImageSignature::kJpeg:
        // The cause is set before the outcome is known; callers read it only when decoding returns
        // false.
        cause = "damaged JPEG image";
        return decodeJpeg(bytes, length, decoded);
    case ImageSignature::kTiff:
        cause = "damaged TIFF image";
        return decodeTiff(bytes, length, decoded);
    case ImageSignature::kWebp:
        cause = "damaged WebP image";
        // The true asks for premultiplied colours, unlike the explicit kFmtWebp path in
        // decodeBytes, which passes false and keeps straight alpha.
        return decodeWebp(bytes, length, true, decoded);
    case ImageSignature::kUnknown:
        break;
    }
    cause = "not a PNG, JPEG, TIFF or WebP image";
    return false;
}

} // namespace

SGImage::SGImage() = default;

SGImage::~SGImage() = default;

bool SGImage::initWithImageFile(const char* path, ImageFormat format)
{
    if (path == nullptr)
    {
        SGLogError("image: no file name");
        return false;
    }
    const std::string fullPath = SGFileUtils::sharedFileUtils()->fullPathForFilename(path);
    return initWithFile(fullPath.c_str(), format);
}

bool SGImage::initWithImageFileThreadSafe(const char* fullPath, ImageFormat format)
{
    return initWithFile(fullPath, format);
}

bool SGImage::initWithFile(const char* path, ImageFormat format)
{
    const ByteBuffer bytes = CQHelperFunc::readFileData(path, "rb", "image");
    if (bytes.empty())
    {
        return false;
    }
    std::string cause;
    // Width and height are 0 here, so kFmtRawData cannot load a file: the length check passes with
    // 0 bytes needed, then initWithRGBAData refuses the empty size.
    if (!decodeBytes(bytes.data(), bytes.size(), format, 0, 0, 8, cause))
    {
        SGLogLoadFailure("image", path, cause);
        return false;
    }
    return true;
}

bool SGImage::initWithImageData(const void* data, int length, ImageFormat format, int width,
                                int height, int bitsPerComponent)
{
    // A negative length must stop here, since the cast to size_t below would turn it into a huge
    // count.
    if (data == nullptr || length < 1)
    {
        SGLogError("image: no data to decode (%d bytes)", length);
        return false;
    }
    return initWithBytes(static_cast<const unsigned char*>(data), static_cast<size_t>(length),
                         format, width, height, bitsPerComponent);
}

bool SGImage::initWithBytes(const unsigned char* bytes, size_t length, ImageFormat format,
                            int width, int height, int bitsPerComponent)
{
    std::string cause;
    if (!decodeBytes(bytes, length, format, width, height, bitsPerComponent, cause))
    {
        // The raw path has already logged short data or a bad size itself, so a second line is
        // left out.
        if (format != kFmtRawData)
        {
            SGLogError("image: %zu bytes do not decode: %s", length, cause.c_str());
        }
        return false;
    }
    return true;
}

bool SGImage::decodeBytes(const unsigned char* bytes, size_t length, ImageFormat format, int width,
                          int height, int bitsPerComponent, std::string& cause)
{
    if (format == kFmtRawData)
    {
        // The pixels are copied from the caller's bytes, so they must all be there.
        const uint64_t needed =
            uint64_t(width > 0 ? width : 0) * uint64_t(height > 0 ? height : 0) * 4;
        // A 100 x 50 picture needs 20000 bytes. The product is taken in 64 bits, where even the
        // largest int sizes fit. Negative sizes count as 0, pass this test and are refused by
        // initWithRGBAData.
        if (length < needed)
        {
            SGLogError("image: %zu bytes of raw data, %d x %d RGBA pixels need %llu", length, width,
                       height, static_cast<unsigned long long>(needed));
            cause = "raw data too short";
            return false;
        }
        cause = "raw pixels refused";
        return initWithRGBAData(bytes, width, height, bitsPerComponent);
    }
    DecodedImage decoded;
    bool isDecoded = false;
    if (format == kFmtWebp)
    {
        cause = "damaged WebP image";
        // The signature is not looked at on this path, so bytes of another format go to the WebP
        // decoder too.
        isDecoded = decodeWebp(bytes, length, false, decoded);
    }
    else
    {
        isDecoded = decodeRecognised(bytes, length, decoded, cause);
    }
    if (!isDecoded)
    {
        return false;
    }
    adoptPixels(decoded);
    return true;
}

// No length arrives here, so a direct caller must make sure data holds width x height x 4 bytes.
bool SGImage::initWithRGBAData(const unsigned char* data, int width, int height,
                               int bitsPerComponent)
{
    if (data == nullptr || width <= 0 || height <= 0)
    {
        SGLogError("image: no raw pixels to take (%d x %d)", width, height);
        return false;
    }
    DecodedImage decoded;
    if (!allocateDecodedImage(uint64_t(width), uint64_t(height), "raw", decoded))
    {
        return false;
    }
    std::memcpy(decoded.pixels.get(), data, decoded.byteCount());
    // adoptPixels overwrites the flag, so it is saved and put back afterwards. On a fresh image it
    // is false, and raw pixels therefore count as straight alpha.
    const bool isPremultiplied = m_isPremultiplied;
    adoptPixels(decoded);
    // The value is only recorded; the pixels were copied as 4 bytes each whatever it says.
    m_bitsPerComponent = bitsPerComponent;
    m_isPremultiplied = isPremultiplied;
    return true;
}

bool SGImage::initWithWebPData(const unsigned char* data, int length)
{
    if (data == nullptr || length < 1)
    {
        SGLogError("image webp: no data to decode (%d bytes)", length);
        return false;
    }
    // The zeros and the 8 matter only to raw data; the WebP path ignores them.
    return initWithBytes(data, static_cast<size_t>(length), kFmtWebp, 0, 0, 8);
}

void SGImage::adoptPixels(DecodedImage& decoded)
{
    m_width = decoded.width;
    m_height = decoded.height;
    m_bitsPerComponent = 8;
    // The move frees the previous buffer, so pointers handed out earlier by getData become
    // invalid.
    m_data = std::move(decoded.pixels);
    m_hasAlpha = true;
    m_isPremultiplied = decoded.premultiplied;
}

bool SGImage::saveToFile(const char* name, bool toRGB) const
{
    if (name == nullptr || *name == '\0' || !m_data)
    {
        SGLogError("image: nothing to save to %s", name != nullptr ? name : "(null)");
        return false;
    }
    const std::string fullPath = SGFileUtils::sharedFileUtils()->writablePathFor(name);
    const char* path = fullPath.c_str();
    // The search is case-sensitive and covers the whole resolved path, folder names included.
    const bool isPng = std::strstr(path, ".png") != nullptr;
    // Four channels need a PNG, an alpha channel and toRGB false together; a JPEG always gets
    // three.
    const int channels = isPng && m_hasAlpha && !toRGB ? 4 : 3;
    // The cast comes first because two uint16_t values multiply as int, which 65535 x 65535 would
    // overflow.
    const size_t pixelCount = size_t(m_width) * m_height;
    std::unique_ptr<unsigned char[]> converted;
    const unsigned char* pixels = m_data.get();
    // Straight RGBA goes out as it is; premultiplied colours are restored first, since PNG
    // stores straight alpha. Without alpha only the colour bytes of each pixel are kept.
    if (channels == 3 || m_isPremultiplied)
    {
        // With nothrow a failed allocation gives null, so the save returns false instead of
        // throwing.
        converted.reset(new (std::nothrow) unsigned char[pixelCount * channels]);
        if (!converted)
        {
            SGLogError("image: cannot allocate %zu bytes to save %s", pixelCount * channels, path);
            return false;
        }
        if (channels == 4)
        {
            // unpremultiplyAlpha works in place, so it gets a copy and the image keeps its own
            // pixels.
            std::memcpy(converted.get(), m_data.get(), pixelCount * 4);
            unpremultiplyAlpha(converted.get(), pixelCount);
        }
        else
        {
            for (size_t i = 0; i < pixelCount; ++i)
            {
                // Pixel 2, for example, moves from bytes 8-10 to bytes 6-8. Premultiplied colours
                // are not restored on this branch.
                std::memcpy(converted.get() + i * 3, m_data.get() + i * 4, 3);
            }
        }
        pixels = converted.get();
    }
    std::vector<unsigned char> encoded;
    // encodeJpeg takes no channel count; it relies on the choice above having packed the pixels to
    // three bytes.
    const bool isEncoded = isPng
                               ? encodePng(pixels, m_width, m_height, channels, encoded)
                               : encodeJpeg(pixels, m_width, m_height, kSavedJpegQuality, encoded);
    // A failed encode skips the write, so an existing file stays untouched.
    return isEncoded && writeFileAtomically(path, encoded);
}

unsigned char* SGImage::getData() const
{
    return m_data.get();
}

size_t SGImage::getDataLength() const
{
    // The length follows the 4-byte RGBA layout and not m_bitsPerComponent: 640 x 480 gives
    // 1228800.
    return m_data ? size_t(m_width) * m_height * 4 : 0;
}

bool SGImage::hasAlpha() const
{
    return m_hasAlpha;
}

bool SGImage::isPremultipliedAlpha() const
{
    return m_isPremultiplied;
}

uint16_t SGImage::getWidth() const
{
    return m_width;
}

uint16_t SGImage::getHeight() const
{
    return m_height;
}

int SGImage::getBitsPerComponent() const
{
    // This is 8 after a decode, but whatever the caller passed after raw data.
    return m_bitsPerComponent;
}

} // namespace engine2d
