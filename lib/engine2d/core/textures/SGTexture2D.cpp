/*
 * Makes one GL texture per object from raw pixels, an image or a PVR file, changes its pixels and
 * sampling in place, and can draw it as a quad. Image and empty textures both end in
 * initWithPixelData, which replaces the GL name and resets the size, alpha and mipmap state, so
 * its callers set the alpha flag afterwards. Texture binds and deletes go through the shared GL
 * state cache. The shader program is looked up only when first asked for, usually by the first
 * quad drawn. Everything here that calls GL needs the current context.
 */
#include "core/textures/SGTexture2D.h"

#include "core/image/SGImage.h"
#include "core/log/SGLog.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/shaders/vertex_attributes.h"
#include "core/textures/pvr/SGTextureETC.h"
#include "core/textures/pvr/SGTexturePVR.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{

// Read each time image pixels are turned into a texture; changing it leaves textures already made
// as they are.
SGTexture2DPixelFormat defaultAlphaFormat = kSGTexture2DPixelFormat_Default;
// Copied into a texture when its PVR file loads, so it has to be set before the load to count.
bool pvrHavePremultipliedAlpha = false;

} // namespace

SGTexture2D::SGTexture2D() = default;

SGTexture2D::~SGTexture2D()
{
    m_shaderProgram.reset();
    if (m_name != 0)
    {
        glStateDeleteTexture(m_name);
    }
}

// The size is checked before anything is touched, so a refused size leaves an earlier texture
// whole. Null data reserves storage whose contents are undefined. contentSize may be smaller than
// the pixel size when only part of the texture holds the picture.
bool SGTexture2D::initWithPixelData(const void* data, SGTexture2DPixelFormat pixelFormat,
                                    unsigned int pixelsWide, unsigned int pixelsHigh,
                                    const SGSize& contentSize)
{
    const int maxSize = RenderServices::current()->getMaxTextureSize();
    if (pixelsWide == 0 || pixelsHigh == 0 || pixelsWide > static_cast<unsigned int>(maxSize) ||
        pixelsHigh > static_cast<unsigned int>(maxSize))
    {
        SGLogError("SGTexture2D: %u x %u pixels is not between 1 and the maximum size %d",
                    pixelsWide, pixelsHigh, maxSize);
        return false;
    }
    // RGB888 rows are packed at 3 bytes per pixel, though the format reports 32 bits.
    const unsigned long long bitsPerPixel = pixelFormat == kSGTexture2DPixelFormat_RGB888
                                                ? 24
                                                : bitsPerPixelForPixelFormat(pixelFormat);
    // The 64-bit type of bitsPerPixel keeps the product from overflowing. An RGB888 row of 5
    // pixels is 5 * 24 / 8 = 15 bytes; under GL's default alignment of 4 it would be read in steps
    // of 16 and each row would slip by a byte, so the alignment follows the row size.
    const unsigned long long bytesPerRow = pixelsWide * bitsPerPixel / 8;
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignmentForRowBytes(bytesPerRow));

    // Initialising again replaces the old GL texture, which would leak if its name were just
    // overwritten.
    if (m_name != 0)
    {
        glStateDeleteTexture(m_name);
    }
    glGenTextures(1, &m_name);
    glStateBindTexture2D(m_name);
    // GL's default minifying filter expects mipmaps, and a texture without them would count as
    // incomplete and sample black. Clamping is what GLES 2 asks of sizes that are not powers of
    // two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    unsigned int glFormat = 0;
    unsigned int glType = 0;
    if (glUploadFormatFor(pixelFormat, glFormat, glType))
    {
        // GLES 2 wants the internal format to equal the pixel format, hence glFormat twice.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat),
                     static_cast<GLsizei>(pixelsWide), static_cast<GLsizei>(pixelsHigh), 0,
                     glFormat, glType, data);
    }

    m_contentSize = contentSize;
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_pixelFormat = pixelFormat;
    // The share of the texture the content covers: 100 pixels of content in a width of 128 give
    // 0.78125.
    m_maxS = contentSize.width / static_cast<float>(pixelsWide);
    m_maxT = contentSize.height / static_cast<float>(pixelsHigh);
    m_hasPremultipliedAlpha = false;
    m_hasMipmaps = false;
    takeBuiltinProgramWhenAsked();
    return true;
}

// The storage holds undefined pixels until updatePixels fills it; the format is RGBA8888 because
// updatePixels takes no other.
bool SGTexture2D::initWithoutPixels(unsigned int pixelsWide, unsigned int pixelsHigh,
                                    bool isPremultipliedAlpha)
{
    const SGSize size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    if (!initWithPixelData(nullptr, kSGTexture2DPixelFormat_RGBA8888, pixelsWide, pixelsHigh, size))
    {
        return false;
    }
    // Set only now, since initWithPixelData clears the flag.
    m_hasPremultipliedAlpha = isPremultipliedAlpha;
    return true;
}

bool SGTexture2D::initFromImage(SGImage* image)
{
    if (image == nullptr)
    {
        return false;
    }
    return initWithImagePixels(image->getData(), image->getWidth(), image->getHeight(),
                               image->getBitsPerComponent(), image->hasAlpha(),
                               image->isPremultipliedAlpha());
}

bool SGTexture2D::initWithImagePixels(const unsigned char* pixels, unsigned int width,
                                      unsigned int height, int bitsPerComponent, bool hasAlpha,
                                      bool isPremultipliedAlpha)
{
    if (pixels == nullptr)
    {
        return false;
    }
    // Tested ahead of the conversion so that an oversized image costs no converted copy. A zero
    // size passes here and is refused by initWithPixelData.
    const int maxSize = RenderServices::current()->getMaxTextureSize();
    if (width > static_cast<unsigned int>(maxSize) || height > static_cast<unsigned int>(maxSize))
    {
        SGLogError("SGTexture2D: image of %u x %u pixels exceeds the maximum texture size %d",
                    width, height, maxSize);
        return false;
    }
    const SGTexture2DPixelFormat format =
        textureFormatForImage(hasAlpha, bitsPerComponent, defaultAlphaFormat);
    ByteBuffer converted;
    if (!convertImagePixels(pixels, width, height, hasAlpha, format, converted))
    {
        SGLogError("SGTexture2D: no memory to convert %u x %u pixels to %s", width, height,
                    stringForPixelFormat(format));
        return false;
    }
    // An empty buffer means the pixels already suit the format and go up unconverted. GL copies
    // the data during the call, so converted may die with this method.
    const bool isMade =
        initWithPixelData(!converted.empty() ? converted.data() : pixels, format, width, height,
                          SGSize(static_cast<float>(width), static_cast<float>(height)));
    if (!isMade)
    {
        return false;
    }
    m_hasPremultipliedAlpha = isPremultipliedAlpha;
    return true;
}

// Overwrites a rectangle of the base level. The source rows are tightly packed, width * 4 bytes
// each; a refused rectangle changes nothing.
bool SGTexture2D::updatePixels(const unsigned char* rgba, unsigned int x, unsigned int y,
                               unsigned int width, unsigned int height)
{
    // Subtracting instead of adding x and width avoids wraparound, and testing x first keeps the
    // difference from going below zero. In a texture 256 wide, x = 250 leaves 6 columns, so a
    // width of 10 is refused.
    if (m_pixelFormat != kSGTexture2DPixelFormat_RGBA8888 || m_name == 0 || rgba == nullptr ||
        x > m_pixelsWide || width > m_pixelsWide - x || y > m_pixelsHigh ||
        height > m_pixelsHigh - y)
    {
        const char* format = stringForPixelFormat(m_pixelFormat);
        SGLogError("SGTexture2D %u: cannot update %u x %u pixels at (%u, %u) of a %u x %u %s "
                    "texture",
                    m_name, width, height, x, y, m_pixelsWide, m_pixelsHigh,
                    format != nullptr ? format : "unknown");
        return false;
    }
    // Binding flushes draws held back that still read the old pixels.
    glStateBindTexture2D(m_name);
    // The alignment is GL-wide state that an earlier upload may have changed; rows of 4-byte
    // pixels always fit 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                    static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba);
    return true;
}

bool SGTexture2D::initFromPVRFile(const char* path)
{
    auto* pvr = new SGTexturePVR();
    // On failure the loader has released itself.
    if (!pvr->loadFile(path))
    {
        return false;
    }
    // Reached only once the file has loaded, so a failed load keeps the earlier texture.
    if (m_name != 0)
    {
        glStateDeleteTexture(m_name);
    }
    // The GL name passes from the loader to this texture, whose destructor deletes it. The
    // loader's values are all read before its release, after which it may be gone.
    pvr->setRetainName(true);
    m_name = pvr->getName();
    m_maxS = 1.0f;
    m_maxT = 1.0f;
    m_pixelsWide = pvr->getWidth();
    m_pixelsHigh = pvr->getHeight();
    m_contentSize = SGSize(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh));
    m_hasPremultipliedAlpha = pvrHavePremultipliedAlpha;
    m_pixelFormat = pvr->getFormat();
    m_hasMipmaps = pvr->getNumberOfMipmaps() > 1;
    pvr->release();
    // Like every other texture, one that came from a file can draw itself.
    takeBuiltinProgramWhenAsked();
    return true;
}

bool SGTexture2D::initFromETCFile(const char* path)
{
    auto* etc = new SGTextureETC();
    const bool isLoaded = etc->initWithFile(path);
    etc->release();
    return isLoaded;
}

void SGTexture2D::drawAtPoint(const SGPoint& point)
{
    // The pixel size times the covered share gives the content's size: 128 * 0.78125 = 100. The
    // quad therefore leaves out unused texture beyond the content.
    const float width = static_cast<float>(m_pixelsWide) * m_maxS;
    const float height = static_cast<float>(m_pixelsHigh) * m_maxT;
    const float vertices[] = {
        point.x,         point.y,          point.x + width, point.y,
        point.x,         point.y + height, point.x + width, point.y + height,
    };
    drawQuad(vertices);
}

// Stretches the content to the rectangle, whatever its proportions.
void SGTexture2D::drawInRect(const SGRect& rect)
{
    const float left = rect.origin.x;
    const float bottom = rect.origin.y;
    const float right = left + rect.size.width;
    const float top = bottom + rect.size.height;
    const float vertices[] = {left, bottom, right, bottom, left, top, right, top};
    drawQuad(vertices);
}

// Takes four x, y pairs in strip order: low left, low right, high left, high right.
void SGTexture2D::drawQuad(const float* vertices)
{
    // This call also fetches a program still due, which is why m_shaderProgram can be used
    // directly below.
    if (getShaderProgram() == nullptr)
    {
        return;
    }
    // The low edge takes m_maxT and the high edge 0, because the picture's first row is stored at
    // t = 0.
    const float coordinates[] = {0.0f, m_maxT, m_maxS, m_maxT, 0.0f, 0.0f, m_maxS, 0.0f};
    glStateEnableVertexAttribs(kSGVertexAttribFlag_Position | kSGVertexAttribFlag_TexCoords);
    m_shaderProgram->makeCurrent();
    m_shaderProgram->applyBuiltinUniforms();
    glStateBindTexture2D(m_name);
    // Client-memory arrays: no buffer may be bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Both arrays live on the stack, which is enough because glDrawArrays reads them before it
    // returns.
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    RenderServices::current()->addDrawCall();
}

// Builds the smaller levels from the base level as it is now; a later updatePixels does not renew
// them.
void SGTexture2D::generateMipmap()
{
    glStateBindTexture2D(m_name);
    glGenerateMipmap(GL_TEXTURE_2D);
    m_hasMipmaps = true;
}

// A mipmap filter here needs generateMipmap first, and GLES 2 without extensions allows repeat
// wrapping only for power-of-two sizes.
void SGTexture2D::setTexParameters(const sgTexParams& params)
{
    glStateBindTexture2D(m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

void SGTexture2D::setAntiAliasTexParameters()
{
    glStateBindTexture2D(m_name);
    // The mipmap variant is chosen only when the smaller levels exist, so calling this before
    // generateMipmap leaves them unused until it is called again.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void SGTexture2D::setAliasTexParameters()
{
    glStateBindTexture2D(m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

SGTexture2DPixelFormat SGTexture2D::getPixelFormat() const
{
    return m_pixelFormat;
}

unsigned int SGTexture2D::getPixelsWide() const
{
    return m_pixelsWide;
}

unsigned int SGTexture2D::getPixelsHigh() const
{
    return m_pixelsHigh;
}

uint32_t SGTexture2D::getName() const
{
    return m_name;
}

float SGTexture2D::getMaxS() const
{
    return m_maxS;
}

// Also changes the size drawAtPoint draws, but not the content size.
void SGTexture2D::setMaxS(float maxS)
{
    m_maxS = maxS;
}

float SGTexture2D::getMaxT() const
{
    return m_maxT;
}

void SGTexture2D::setMaxT(float maxT)
{
    m_maxT = maxT;
}

// In points: 200 pixels of content at a scale factor of 2 give 100.
SGSize SGTexture2D::getContentSize() const
{
    const float scale = RenderServices::current()->getContentScaleFactor();
    return SGSize(m_contentSize.width / scale, m_contentSize.height / scale);
}

// Const, yet the first call after an initialisation looks up the built-in program and stores it.
// Other methods should come through here, as the member stays null until then.
SGGLProgram* SGTexture2D::getShaderProgram() const
{
    if (m_isBuiltinProgramDue)
    {
        m_isBuiltinProgramDue = false;
        m_shaderProgram.reset(
            SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTexture));
    }
    return m_shaderProgram.get();
}

// Clearing the flag keeps the built-in program from replacing this one. Null thus means no
// program, and the quad methods then draw nothing.
void SGTexture2D::setShaderProgram(SGGLProgram* program)
{
    m_isBuiltinProgramDue = false;
    m_shaderProgram.reset(program);
}

// Drops a program set earlier, so a custom one has to be set after initialising, not before.
void SGTexture2D::takeBuiltinProgramWhenAsked()
{
    // Most textures draw through sprites and batches, never with a program of their own:
    // building the program when it is first asked for spares a compile and a link of a
    // program no frame may use.
    m_shaderProgram.reset();
    m_isBuiltinProgramDue = true;
}

SGSize SGTexture2D::getContentSizeInPixels() const
{
    return m_contentSize;
}

bool SGTexture2D::hasPremultipliedAlpha() const
{
    return m_hasPremultipliedAlpha;
}

bool SGTexture2D::hasMipmaps() const
{
    return m_hasMipmaps;
}

const char* SGTexture2D::stringForFormat() const
{
    return stringForPixelFormat(m_pixelFormat);
}

unsigned int SGTexture2D::bitsPerPixelForFormat() const
{
    return bitsPerPixelForPixelFormat(m_pixelFormat);
}

unsigned int SGTexture2D::bitsPerPixelForFormat(SGTexture2DPixelFormat format)
{
    return bitsPerPixelForPixelFormat(format);
}

void SGTexture2D::setDefaultAlphaPixelFormat(SGTexture2DPixelFormat format)
{
    defaultAlphaFormat = format;
}

SGTexture2DPixelFormat SGTexture2D::defaultAlphaPixelFormat()
{
    return defaultAlphaFormat;
}

void SGTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    pvrHavePremultipliedAlpha = haveAlphaPremultiplied;
}

} // namespace engine2d
