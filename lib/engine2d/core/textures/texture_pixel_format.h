#pragma once

#include "core/file_io/ByteBuffer.h"

namespace engine2d
{

// Pixel formats of textures. The 16-bit formats hold native 16-bit words.
enum SGTexture2DPixelFormat
{
    kSGTexture2DPixelFormat_RGBA8888 = 0,
    kSGTexture2DPixelFormat_RGB888 = 1,
    kSGTexture2DPixelFormat_RGB565 = 2,
    kSGTexture2DPixelFormat_A8 = 3,
    kSGTexture2DPixelFormat_I8 = 4,
    kSGTexture2DPixelFormat_AI88 = 5,
    kSGTexture2DPixelFormat_RGBA4444 = 6,
    kSGTexture2DPixelFormat_RGB5A1 = 7,
    kSGTexture2DPixelFormat_PVRTC4 = 8,
    kSGTexture2DPixelFormat_PVRTC2 = 9,
    kSGTexture2DPixelFormat_Default = kSGTexture2DPixelFormat_RGBA8888,
};

// Bits per pixel as reported (RGB888 reports 32); the all-ones value for an unknown format.
unsigned int bitsPerPixelForPixelFormat(SGTexture2DPixelFormat format);
// The format's name; null for an unknown format.
const char* stringForPixelFormat(SGTexture2DPixelFormat format);

// The GL format and type glTexImage2D takes for the format; false for the formats that
// upload nothing (PVRTC and unknown values).
bool glUploadFormatFor(SGTexture2DPixelFormat format, unsigned int& glFormat,
                       unsigned int& glType);

// GL_UNPACK_ALIGNMENT for rows of this many bytes: the largest of 8, 4, 2, 1 dividing it.
int unpackAlignmentForRowBytes(unsigned long long bytesPerRow);

// The format an image becomes: the default alpha format for images with alpha, else RGB888
// at 8 bits per component or more, else RGB565.
SGTexture2DPixelFormat textureFormatForImage(bool hasAlpha, int bitsPerComponent,
                                             SGTexture2DPixelFormat defaultAlphaFormat);

// Converts width × height image pixels (4 bytes R, G, B, A with alpha, else 3 bytes R, G, B)
// to the target format; channel values are truncated. Stores the converted pixels in out, or
// leaves it empty when the image's bytes serve unchanged. False, with out empty, when the
// buffer cannot be allocated.
bool convertImagePixels(const unsigned char* pixels, unsigned int width, unsigned int height,
                        bool hasAlpha, SGTexture2DPixelFormat target, ByteBuffer& out);

} // namespace engine2d
