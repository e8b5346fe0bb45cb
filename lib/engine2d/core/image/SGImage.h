#pragma once

#include "core/base/SGObject.h"
#include "core/math/SGSize.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine2d
{

struct DecodedImage;

// One decoded picture as 8-bit RGBA pixels, rows from the top, ready to become a texture. It
// decodes PNG, JPEG, TIFF and WebP, takes raw RGBA unchanged and writes itself back as PNG or
// JPEG. Each picture gets a fresh object. One thread at a time uses an image; decoding keeps
// no shared state, so loader threads decode images of their own.
class SGImage : public SGObject
{
public:
    // Format codes callers pass. Only WebP and raw data choose a path: the others, and any
    // other value, mean "recognise the format from the bytes".
    enum ImageFormat : int
    {
        kFmtJpg = 0,
        kFmtPng = 1,
        kFmtTiff = 2,
        kFmtWebp = 3,
        kFmtRawData = 4,
        kFmtUnKnown = 5,
    };

    SGImage();
    ~SGImage() override;

    // Resolves path with the shared file utilities, reads the whole file (mounted paks first)
    // and decodes it as initWithImageData does with width and height 0. False when nothing was
    // read or decoding failed. Main thread only.
    bool initWithImageFile(const char* path, ImageFormat format = kFmtPng);

    // The same for a path that is already resolved, read as given; any thread (the texture
    // loader thread calls it).
    bool initWithImageFileThreadSafe(const char* fullPath, ImageFormat format = kFmtPng);

    // kFmtWebp decodes WebP keeping straight alpha; kFmtRawData copies the bytes as width x
    // height RGBA pixels, which length must cover; any other format is recognised from the
    // bytes (PNG, JPEG, TIFF, WebP) and decoded with the colours premultiplied when the
    // picture has alpha. Logs and returns false on failure, leaving the image as it was.
    bool initWithImageData(const void* data, int length, ImageFormat format = kFmtUnKnown,
                           int width = 0, int height = 0, int bitsPerComponent = 8);

    // Copies width x height x 4 bytes of RGBA pixels from data and keeps the premultiplied
    // flag as it is. False for null data or a width or height of 0 or above the limits.
    bool initWithRGBAData(const unsigned char* data, int width, int height, int bitsPerComponent);

    // Decodes WebP to RGBA with straight (not premultiplied) alpha.
    bool initWithWebPData(const unsigned char* data, int length);

    // Writes a PNG when path contains ".png" anywhere, else a JPEG of quality 100. The PNG
    // keeps the alpha channel (as straight alpha) when the image has one and toRGB is false;
    // otherwise the colour bytes are written as they are. A relative path lies in the writable
    // folder. The file is replaced atomically. Returns whether the file was written.
    bool saveToFile(const char* path, bool toRGB = true) const;

    // The pixels, getDataLength() bytes owned by the image; null until an init succeeds.
    unsigned char* getData() const;
    size_t getDataLength() const;

    bool hasAlpha() const;
    bool isPremultipliedAlpha() const;

    virtual uint16_t getWidth() const;
    virtual uint16_t getHeight() const;
    virtual int getBitsPerComponent() const;

private:
    bool initWithBytes(const unsigned char* bytes, size_t length, ImageFormat format, int width,
                       int height, int bitsPerComponent);
    // initWithBytes without its log line: a failure says why in cause.
    bool decodeBytes(const unsigned char* bytes, size_t length, ImageFormat format, int width,
                     int height, int bitsPerComponent, std::string& cause);
    // Reads and decodes the file; a failure logs one load-failure line naming it.
    bool initWithFile(const char* path, ImageFormat format);
    // Takes the decoded pixels: 8 bits per component, alpha always present.
    void adoptPixels(DecodedImage& decoded);

    uint16_t m_width = 0;
    uint16_t m_height = 0;
    int m_bitsPerComponent = 0;
    std::unique_ptr<unsigned char[]> m_data;
    bool m_hasAlpha = false;
    bool m_isPremultiplied = false;
};

} // namespace engine2d
