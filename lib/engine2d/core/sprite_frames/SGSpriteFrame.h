#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "core/math/SGSize.h"

#include <string>

namespace engine2d
{

class SGTexture2D;

// One rectangle of a texture and what a sprite needs to show it as the original picture:
// the rectangle may be trimmed (smaller than the picture and placed by an offset) and stored
// turned by 90 degrees. Keeps each value in points and in pixels (pixels = points × the
// content scale factor). Retains its texture, or names a texture file instead. Main thread.
class SGSpriteFrame : public SGObject
{
public:
    SGSpriteFrame();
    ~SGSpriteFrame() override;

    // Autoreleased, or null when the initialisation fails. The short forms take the rectangle
    // in points, not rotated, with no offset and the rectangle as original size; the long
    // forms take pixels.
    static SGSpriteFrame* create(const char* filename, const SGRect& rect);
    static SGSpriteFrame* create(const char* filename, const SGRect& rect, bool rotated,
                                 const SGPoint& offset, const SGSize& originalSize);
    static SGSpriteFrame* createWithTexture(SGTexture2D* texture, const SGRect& rect);
    static SGSpriteFrame* createWithTexture(SGTexture2D* texture, const SGRect& rect, bool rotated,
                                            const SGPoint& offset, const SGSize& originalSize);

    bool initWithTexture(SGTexture2D* texture, const SGRect& rect);
    bool initWithTexture(SGTexture2D* texture, const SGRect& rect, bool rotated,
                         const SGPoint& offset, const SGSize& originalSize);
    bool initWithTextureFilename(const char* filename, const SGRect& rect);
    bool initWithTextureFilename(const char* filename, const SGRect& rect, bool rotated,
                                 const SGPoint& offset, const SGSize& originalSize);

    const SGRect& getRect() const;
    void setRect(const SGRect& rect);
    const SGRect& getRectInPixels() const;
    void setRectInPixels(const SGRect& rectInPixels);
    bool isRotated() const;
    void setRotated(bool rotated);
    const SGPoint& getOffset() const;
    void setOffset(const SGPoint& offset);
    const SGPoint& getOffsetInPixels() const;
    void setOffsetInPixels(const SGPoint& offsetInPixels);
    const SGSize& getOriginalSize() const;
    void setOriginalSize(const SGSize& originalSize);
    const SGSize& getOriginalSizeInPixels() const;
    void setOriginalSizeInPixels(const SGSize& originalSizeInPixels);

    // The frame's texture; for a frame made from a file name, the texture cache's texture of
    // that file (loaded when needed, not kept by the frame); null when neither exists.
    SGTexture2D* getTexture();
    // Retains the new texture, releases the old one.
    void setTexture(SGTexture2D* texture);
    // Empty for a frame made with a texture.
    const std::string& getTextureFilename() const;

    // A new frame (reference count 1) with the same file name, values and texture.
    SGObject* copyInto(SGCopyTarget* target) override;

private:
    void setPixelValues(const SGRect& rect, bool rotated, const SGPoint& offset,
                        const SGSize& originalSize);

    SGPoint m_offset;
    SGSize m_originalSize;
    SGRect m_rectInPixels;
    bool m_isRotated = false;
    SGRect m_rect;
    SGPoint m_offsetInPixels;
    SGSize m_originalSizeInPixels;
    Retained<SGTexture2D> m_texture;
    std::string m_textureFilename;
};

} // namespace engine2d
