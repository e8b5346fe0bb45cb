#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "core/math/SGSize.h"
#include "core/textures/texture_pixel_format.h"

#include <cstdint>

namespace engine2d
{

class SGGLProgram;
class SGImage;
struct _sgFontDefinition;

// Texture parameters as GL enums.
struct sgTexParams
{
    uint32_t minFilter = 0;
    uint32_t magFilter = 0;
    uint32_t wrapS = 0;
    uint32_t wrapT = 0;
};

// One GL ES 2D texture and what the engine needs to know about it: pixel format, size in
// pixels, the part holding content, premultiplied alpha, mipmaps, and the program it draws
// itself with. Owns the GL texture. Main (GL) thread only.
class SGTexture2D : public SGObject
{
public:
    SGTexture2D();
    ~SGTexture2D() override;

    // Uploads pixelsWide × pixelsHigh pixels of the format (PVRTC and unknown formats upload
    // nothing and still succeed). False, after logging, for a size above the GL maximum.
    bool initWithPixelData(const void* data, SGTexture2DPixelFormat pixelFormat,
                           unsigned int pixelsWide, unsigned int pixelsHigh,
                           const SGSize& contentSize);
    // An RGBA8888 texture whose pixels are left as GL makes them until updatePixels writes
    // them; its alpha counts as premultiplied when the caller says the pixels it writes are.
    // False, after logging, for a size above the GL maximum.
    bool initWithoutPixels(unsigned int pixelsWide, unsigned int pixelsHigh,
                           bool isPremultipliedAlpha);
    // A decoded image, converted as initWithImagePixels does. False for a null image.
    bool initFromImage(SGImage* image);
    // Text rendered with the definition (sizes in pixels) through drawTextPicture.
    // False when the vertical alignment is unknown or the text cannot be rendered.
    bool initFromText(const char* text, const _sgFontDefinition& definition);
    // Image pixels as SGImage holds them: 4 bytes R, G, B, A with alpha, else 3 bytes R, G, B.
    // Converts to the format an image of this kind becomes (the default alpha format for
    // images with alpha). False for null data, a size above the GL maximum or a conversion
    // buffer that cannot be allocated.
    bool initWithImagePixels(const unsigned char* pixels, unsigned int width, unsigned int height,
                             int bitsPerComponent, bool hasAlpha, bool isPremultipliedAlpha);
    // Adopts the GL texture of a PVR file (plain, ".sgz" or ".gz"). False when it cannot be
    // read, parsed or uploaded.
    bool initFromPVRFile(const char* path);
    // ETC textures are not supported here: always false.
    bool initFromETCFile(const char* path);

    // Draws the whole content with its lower-left corner at the point, or stretched over
    // the rectangle, with the texture's program.
    void drawAtPoint(const SGPoint& point);
    void drawInRect(const SGRect& rect);

    // Replaces the pixels of the rectangle (x, y, width, height), rows from the top, in an
    // RGBA8888 texture with the given ones, tightly packed. False, changing nothing, for
    // another format or a rectangle not inside the texture.
    bool updatePixels(const unsigned char* rgba, unsigned int x, unsigned int y,
                      unsigned int width, unsigned int height);

    void generateMipmap();
    void setTexParameters(const sgTexParams& params);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    virtual SGTexture2DPixelFormat getPixelFormat() const;
    virtual unsigned int getPixelsWide() const;
    virtual unsigned int getPixelsHigh() const;
    virtual uint32_t getName() const;
    virtual float getMaxS() const;
    virtual void setMaxS(float maxS);
    virtual float getMaxT() const;
    virtual void setMaxT(float maxT);
    // In points: the pixel content size divided by the content scale factor.
    virtual SGSize getContentSize() const;
    // The program drawAtPoint and drawInRect use: after an init, the built-in textured
    // program, built by the shader cache when first asked for; else the one set.
    virtual SGGLProgram* getShaderProgram() const;
    // Retains the new program, releases the old one.
    virtual void setShaderProgram(SGGLProgram* program);

    SGSize getContentSizeInPixels() const;
    bool hasPremultipliedAlpha() const;
    bool hasMipmaps() const;
    // The name of the texture's format; null for an unknown one.
    const char* stringForFormat() const;
    unsigned int bitsPerPixelForFormat() const;
    static unsigned int bitsPerPixelForFormat(SGTexture2DPixelFormat format);

    static void setDefaultAlphaPixelFormat(SGTexture2DPixelFormat format);
    static SGTexture2DPixelFormat defaultAlphaPixelFormat();
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

private:
    void drawQuad(const float* vertices);
    // The texture draws with the built-in textured program, taken from the shader cache
    // when the program is first asked for.
    void takeBuiltinProgramWhenAsked();

    SGTexture2DPixelFormat m_pixelFormat = kSGTexture2DPixelFormat_Default;
    unsigned int m_pixelsWide = 0;
    unsigned int m_pixelsHigh = 0;
    uint32_t m_name = 0;
    float m_maxS = 0.0f;
    float m_maxT = 0.0f;
    SGSize m_contentSize;
    bool m_hasPremultipliedAlpha = false;
    bool m_hasMipmaps = false;
    mutable Retained<SGGLProgram> m_shaderProgram;
    mutable bool m_isBuiltinProgramDue = false;
};

} // namespace engine2d
