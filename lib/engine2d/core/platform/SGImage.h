#pragma once

#include "core/base/SGObject.h"
#include "core/math/SGSize.h"
#include "core/platform/TextRenderer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine2d
{

struct DecodedImage;

// How many pixels a text picture reaches past its box on each side: as far as the ink of glyphs
// that rise above the font's ascender, lean left of the pen or spread their shadow out, or less
// than nothing where a picture cut to its ink stops inside the box.
struct TextPictureMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What a text picture drawn with margins holds: its box grown to take in the whole ink, or only
// the rows and columns the ink covers.
enum class TextPictureExtent
{
    kBoxAndInk,
    kInk,
};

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

    // Renders text into premultiplied RGBA pixels. width and height request a box (0: as large
    // as the text); alignMask's low nibble places lines horizontally (1 left, 2 right, 3
    // centre), its high nibble the text vertically in a taller box (1 top, 2 bottom, 3
    // centre). fontName is a family or a font file name (its last component without the
    // extension); an unknown or unreadable name takes the system font. Colours are 0..1, the
    // shadow's y offset points up and its opacity is not used; a stroke outlines each glyph.
    // The picture is the box made even plus 2 pixels each way, plus room for the stroke and
    // the shadow offset. False for no text, no font, or a picture over the size limits.
    bool initWithString(const char* text, int width, int height, int alignMask,
                        const char* fontName, int fontSize, float textTintR = 1.0f,
                        float textTintG = 1.0f, float textTintB = 1.0f, bool shadow = false,
                        float shadowOffsetX = 0.0f, float shadowOffsetY = 0.0f,
                        float shadowOpacity = 0.0f, float shadowBlur = 0.0f, bool stroke = false,
                        float strokeR = 1.0f, float strokeG = 1.0f, float strokeB = 1.0f,
                        float strokeSize = 1.0f);

    // Draws the picture initWithString makes (the paint's shadow in place of the shadow
    // arguments) into picture: premultiplied RGBA, rows from the top. With margins, ink that
    // would fall outside that picture is kept: the picture grows on each side by what margins
    // reports, the text staying where it is in the box; with the extent kInk it is cut to the
    // ink's rows and columns instead (a text without ink gives a picture of no pixels). False,
    // after logging, when the text cannot be drawn or the picture is refused; picture is then
    // unusable.
    static bool drawText(const char* text, int width, int height, int alignMask,
                         const char* fontName, int fontSize, const TextPaint& paint,
                         DecodedImage& picture, TextPictureMargins* margins = nullptr,
                         TextPictureExtent extent = TextPictureExtent::kBoxAndInk);

    // Size in pixels of text drawn with the font: lines split at line feeds and wrapped to the
    // constraint's width (a dimension that is not positive is unbounded); the widest line and
    // the sum of the line heights, rounded up. Zero when no font can be had.
    static SGSize measureText(const char* text, const char* fontName, int fontSize,
                              const SGSize& constraint);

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
    // Takes the decoded pixels: 8 bits per component, alpha always present. Text rendering
    // hands its bitmaps over the same way.
    void adoptPixels(DecodedImage& decoded);

    uint16_t m_width = 0;
    uint16_t m_height = 0;
    int m_bitsPerComponent = 0;
    std::unique_ptr<unsigned char[]> m_data;
    bool m_hasAlpha = false;
    bool m_isPremultiplied = false;
};

} // namespace engine2d
