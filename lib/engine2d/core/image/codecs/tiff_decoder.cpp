#include "core/image/codecs/tiff_decoder.h"

#include "core/log/SGLog.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine2d
{

namespace
{

struct MemoryCursor
{
    const unsigned char* bytes = nullptr;
    uint64_t length = 0;
    uint64_t position = 0;
};

tmsize_t readMemory(thandle_t handle, void* out, tmsize_t count)
{
    MemoryCursor* cursor = static_cast<MemoryCursor*>(handle);
    if (count <= 0 || cursor->position >= cursor->length)
    {
        return 0;
    }
    const uint64_t available = cursor->length - cursor->position;
    const uint64_t copied = uint64_t(count) < available ? uint64_t(count) : available;
    std::memcpy(out, cursor->bytes + cursor->position, copied);
    cursor->position += copied;
    return static_cast<tmsize_t>(copied);
}

tmsize_t refuseWrite(thandle_t handle, void* data, tmsize_t count)
{
    return 0;
}

// Positions past the end are allowed, as with a file; reads there return nothing.
toff_t seekMemory(thandle_t handle, toff_t offset, int whence)
{
    MemoryCursor* cursor = static_cast<MemoryCursor*>(handle);
    uint64_t base = 0;
    switch (whence)
    {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = cursor->position;
        break;
    case SEEK_END:
        base = cursor->length;
        break;
    default:
        return static_cast<toff_t>(-1);
    }
    if (offset > UINT64_MAX / 2 - base)
    {
        return static_cast<toff_t>(-1);
    }
    cursor->position = base + offset;
    return cursor->position;
}

int closeMemory(thandle_t handle)
{
    return 0;
}

toff_t memorySize(thandle_t handle)
{
    return static_cast<MemoryCursor*>(handle)->length;
}

int noMapping(thandle_t handle, void** base, toff_t* size)
{
    return 0;
}

void noUnmapping(thandle_t handle, void* base, toff_t size)
{
}

// Returning 1 keeps libtiff from also calling its process-wide handler.
int logError(TIFF* tiff, void* userData, const char* module, const char* format, va_list args)
{
    char message[512] = {};
    std::vsnprintf(message, sizeof(message), format, args);
    SGLogError("image tiff: %s: %s", module != nullptr ? module : "decoder", message);
    return 1;
}

int ignoreWarning(TIFF* tiff, void* userData, const char* module, const char* format, va_list args)
{
    return 1;
}

struct TiffCloser
{
    void operator()(TIFF* tiff) const
    {
        TIFFClose(tiff);
    }
};

struct OptionsFreer
{
    void operator()(TIFFOpenOptions* options) const
    {
        TIFFOpenOptionsFree(options);
    }
};

// Ends the RGBA reader whatever path leaves the decode.
struct RgbaReader
{
    TIFFRGBAImage image = {};
    bool isStarted = false;

    ~RgbaReader()
    {
        if (isStarted)
        {
            TIFFRGBAImageEnd(&image);
        }
    }
};

} // namespace

bool decodeTiff(const unsigned char* bytes, size_t length, DecodedImage& image)
{
    std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    if (!options)
    {
        SGLogError("image tiff: cannot create the decoder");
        return false;
    }
    // Bounds what a crafted strip or tile size can make libtiff allocate.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(kMaxImageBytes));
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), logError, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), ignoreWarning, nullptr);

    MemoryCursor cursor;
    cursor.bytes = bytes;
    cursor.length = length;
    std::unique_ptr<TIFF, TiffCloser> tiff(
        TIFFClientOpenExt("memory", "rm", &cursor, readMemory, refuseWrite, seekMemory, closeMemory,
                          memorySize, noMapping, noUnmapping, options.get()));
    if (!tiff)
    {
        return false;
    }
    char reason[1024] = {};
    RgbaReader reader;
    // Stop on the first read error, so that a truncated file fails instead of leaving strips
    // unfilled.
    if (TIFFRGBAImageOK(tiff.get(), reason) == 0 ||
        TIFFRGBAImageBegin(&reader.image, tiff.get(), 1, reason) == 0)
    {
        SGLogError("image tiff: unsupported: %s", reason);
        return false;
    }
    reader.isStarted = true;

    DecodedImage decoded;
    if (!allocateDecodedImage(reader.image.width, reader.image.height, "tiff", decoded))
    {
        return false;
    }
    reader.image.req_orientation = ORIENTATION_TOPLEFT;
    const size_t pixelCount = size_t(decoded.width) * decoded.height;
    // The reader fills 32-bit words; the buffer from new[] is aligned for them.
    uint32_t* words = reinterpret_cast<uint32_t*>(decoded.pixels.get());
    if (TIFFRGBAImageGet(&reader.image, words, decoded.width, decoded.height) == 0)
    {
        SGLogError("image tiff: reading the pixels failed");
        return false;
    }
    // Words hold R in the low byte; lay the bytes out as R G B A whatever the host order.
    unsigned char* rgba = decoded.pixels.get();
    for (size_t i = 0; i < pixelCount; ++i, rgba += 4)
    {
        uint32_t word = 0;
        std::memcpy(&word, rgba, 4);
        rgba[0] = static_cast<unsigned char>(TIFFGetR(word));
        rgba[1] = static_cast<unsigned char>(TIFFGetG(word));
        rgba[2] = static_cast<unsigned char>(TIFFGetB(word));
        rgba[3] = static_cast<unsigned char>(TIFFGetA(word));
    }
    // libtiff premultiplies unassociated alpha of colour pictures and passes associated alpha
    // through, but leaves grey pictures with unassociated alpha straight.
    decoded.premultiplied = reader.image.alpha != 0;
    const bool isGrey = reader.image.photometric == PHOTOMETRIC_MINISBLACK ||
                        reader.image.photometric == PHOTOMETRIC_MINISWHITE;
    if (reader.image.alpha == EXTRASAMPLE_UNASSALPHA && isGrey)
    {
        premultiplyAlpha(decoded.pixels.get(), pixelCount);
    }
    image = std::move(decoded);
    return true;
}

} // namespace engine2d
