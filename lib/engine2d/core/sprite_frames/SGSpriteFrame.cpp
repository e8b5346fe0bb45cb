/*
 * Describes an area of a texture in both pixels and points, for sprites to read in either unit.
 * The short initialisers convert points to pixels and pass on to the long ones, which derive the
 * point values again from the pixels. The texture is either held directly or named by a file that
 * is looked up when asked for; each initialiser sets one source and clears the other. The scale is
 * read at the time of each conversion, so a later change of scale does not update values already
 * stored.
 */
#include "core/sprite_frames/SGSpriteFrame.h"

#include "core/renderer/RenderServices.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"

namespace engine2d
{

namespace
{

// Needs current render services to be in place, so frames cannot be initialised before those
// exist.
float contentScale()
{
    return RenderServices::current()->getContentScaleFactor();
}

// At a scale of 2, the point rectangle at (10, 20) sized 30 by 40 becomes (20, 40) sized 60 by 80.
SGRect rectToPixels(const SGRect& rect)
{
    const float scale = contentScale();
    return SGRect(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                  rect.size.height * scale);
}

// The inverse of rectToPixels: at a scale of 2, a 60 by 80 pixel area is 30 by 40 points. The
// scale must not be zero.
SGRect rectToPoints(const SGRect& rect)
{
    const float scale = contentScale();
    return SGRect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                  rect.size.height / scale);
}

} // namespace

SGSpriteFrame::SGSpriteFrame() = default;

SGSpriteFrame::~SGSpriteFrame() = default;

SGSpriteFrame* SGSpriteFrame::create(const char* filename, const SGRect& rect)
{
    auto* frame = new SGSpriteFrame();
    frame->initWithTextureFilename(filename, rect);
    frame->autorelease();
    return frame;
}

SGSpriteFrame* SGSpriteFrame::create(const char* filename, const SGRect& rect, bool rotated,
                                     const SGPoint& offset, const SGSize& originalSize)
{
    auto* frame = new SGSpriteFrame();
    frame->initWithTextureFilename(filename, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SGSpriteFrame* SGSpriteFrame::createWithTexture(SGTexture2D* texture, const SGRect& rect)
{
    auto* frame = new SGSpriteFrame();
    frame->initWithTexture(texture, rect);
    frame->autorelease();
    return frame;
}

SGSpriteFrame* SGSpriteFrame::createWithTexture(SGTexture2D* texture, const SGRect& rect,
                                                bool rotated, const SGPoint& offset,
                                                const SGSize& originalSize)
{
    auto* frame = new SGSpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

bool SGSpriteFrame::initWithTexture(SGTexture2D* texture, const SGRect& rect)
{
    // Converted first because the long form expects pixels. Its size also serves as the original
    // size, which marks the picture as untrimmed: at a scale of 2, 50 by 30 points give 100 by 60
    // pixels for both.
    const SGRect rectInPixels = rectToPixels(rect);
    return initWithTexture(texture, rectInPixels, false, SGPoint(), rectInPixels.size);
}

bool SGSpriteFrame::initWithTexture(SGTexture2D* texture, const SGRect& rect, bool rotated,
                                    const SGPoint& offset, const SGSize& originalSize)
{
    m_texture.reset(texture);
    // Drops a name left from an earlier initialisation; otherwise a null texture would make
    // getTexture fall back to that old file.
    m_textureFilename.clear();
    setPixelValues(rect, rotated, offset, originalSize);
    return true;
}

bool SGSpriteFrame::initWithTextureFilename(const char* filename, const SGRect& rect)
{
    const SGRect rectInPixels = rectToPixels(rect);
    return initWithTextureFilename(filename, rectInPixels, false, SGPoint(), rectInPixels.size);
}

bool SGSpriteFrame::initWithTextureFilename(const char* filename, const SGRect& rect, bool rotated,
                                            const SGPoint& offset, const SGSize& originalSize)
{
    // An earlier texture has to go, as getTexture prefers it to the file. The file is not opened
    // here, so a wrong name shows up at the first getTexture.
    m_texture.reset();
    // A std::string cannot be built from null; empty text stands for having no file.
    m_textureFilename = filename != nullptr ? filename : "";
    setPixelValues(rect, rotated, offset, originalSize);
    return true;
}

// The common end of the long initialisers. Pixels are stored as given and points are derived from
// them: at a scale of 2, an offset of (4, -6) pixels is kept as (2, -3) points.
void SGSpriteFrame::setPixelValues(const SGRect& rect, bool rotated, const SGPoint& offset,
                                   const SGSize& originalSize)
{
    const float scale = contentScale();
    m_rectInPixels = rect;
    m_rect = rectToPoints(rect);
    m_offsetInPixels = offset;
    m_offset = offset / scale;
    m_originalSizeInPixels = originalSize;
    m_originalSize = originalSize / scale;
    m_isRotated = rotated;
}

const SGRect& SGSpriteFrame::getRect() const
{
    return m_rect;
}

// Writes both units, so that a reader of the pixel rectangle sees the change too.
void SGSpriteFrame::setRect(const SGRect& rect)
{
    m_rect = rect;
    m_rectInPixels = rectToPixels(rect);
}

const SGRect& SGSpriteFrame::getRectInPixels() const
{
    return m_rectInPixels;
}

void SGSpriteFrame::setRectInPixels(const SGRect& rectInPixels)
{
    m_rectInPixels = rectInPixels;
    m_rect = rectToPoints(rectInPixels);
}

bool SGSpriteFrame::isRotated() const
{
    return m_isRotated;
}

void SGSpriteFrame::setRotated(bool rotated)
{
    m_isRotated = rotated;
}

const SGPoint& SGSpriteFrame::getOffset() const
{
    return m_offset;
}

// Takes points and refreshes the pixel offset; setOffsetInPixels does the reverse. Whichever is
// called last decides both values.
void SGSpriteFrame::setOffset(const SGPoint& offset)
{
    m_offset = offset;
    m_offsetInPixels = offset * contentScale();
}

const SGPoint& SGSpriteFrame::getOffsetInPixels() const
{
    return m_offsetInPixels;
}

void SGSpriteFrame::setOffsetInPixels(const SGPoint& offsetInPixels)
{
    m_offsetInPixels = offsetInPixels;
    m_offset = offsetInPixels / contentScale();
}

const SGSize& SGSpriteFrame::getOriginalSize() const
{
    return m_originalSize;
}

void SGSpriteFrame::setOriginalSize(const SGSize& originalSize)
{
    m_originalSize = originalSize;
}

const SGSize& SGSpriteFrame::getOriginalSizeInPixels() const
{
    return m_originalSizeInPixels;
}

void SGSpriteFrame::setOriginalSizeInPixels(const SGSize& originalSizeInPixels)
{
    m_originalSizeInPixels = originalSizeInPixels;
}

// A held texture wins over the file name. The file route asks the texture cache on each call, so
// the result can be null when the image does not load.
SGTexture2D* SGSpriteFrame::getTexture()
{
    if (m_texture)
    {
        return m_texture.get();
    }
    if (!m_textureFilename.empty())
    {
        return SGTextureCache::sharedTextureCache()->addImage(m_textureFilename.c_str());
    }
    return nullptr;
}

// Leaves the file name in place: on a frame made from a file this overrides the file, and setting
// null later goes back to it.
void SGSpriteFrame::setTexture(SGTexture2D* texture)
{
    m_texture.reset(texture);
}

const std::string& SGSpriteFrame::getTextureFilename() const
{
    return m_textureFilename;
}

SGObject* SGSpriteFrame::copyInto(SGCopyTarget* target)
{
    (void)target;
    auto* copy = new SGSpriteFrame();
    // Goes through the file-name form even when a texture is held, because that form takes pixels
    // and keeps the name. The point values are derived afresh at the current scale.
    copy->initWithTextureFilename(m_textureFilename.c_str(), m_rectInPixels, m_isRotated,
                                  m_offsetInPixels, m_originalSizeInPixels);
    // Must follow the initialiser, which clears the texture. Both frames then share one texture
    // object.
    copy->setTexture(m_texture.get());
    return copy;
}

} // namespace engine2d
