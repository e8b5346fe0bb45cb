/*
 * Composes a masked copy of a sprite's picture off-screen and gives it to the sprite as its
 * texture. The setters only store the mask name and the flag; the work waits for initSprite, which
 * loads the mask, combines it with the picture through blend modes alone and installs the result.
 * Its early returns leave the sprite as it was.
 */
#include "core/filters/SGMaskFilter.h"

#include "core/base/SGString.h"
#include "core/filters/SGFilteredSprite.h"
#include "core/filters/filter_create.h"
#include "core/filters/offscreen_picture.h"
#include "core/log/SGLog.h"
#include "core/textures/SGTexture2D.h"

#include <GLES2/gl2.h>

namespace engine2d::extension
{

namespace
{

SGSprite* spriteFromFrameOrFile(const char* name, bool isSpriteFrame)
{
    return isSpriteFrame ? SGSprite::createWithSpriteFrameName(name) : SGSprite::create(name);
}

} // namespace

SGMaskFilter* SGMaskFilter::create()
{
    return createFilter<SGMaskFilter>();
}

SGMaskFilter* SGMaskFilter::create(SGString* maskName)
{
    return createFilter<SGMaskFilter>([&](auto* f) { f->setParameter(maskName); });
}

SGMaskFilter* SGMaskFilter::createWithSpriteFrameName(SGString* maskName)
{
    return createFilter<SGMaskFilter>(
        [&](auto* f)
        {
            f->setParameter(maskName);
            f->setIsSpriteFrame(true);
        });
}

SGMaskFilter::SGMaskFilter() = default;

SGMaskFilter::~SGMaskFilter() = default;

void SGMaskFilter::setParameter(SGString* maskName)
{
    m_maskName.reset(maskName);
}

void SGMaskFilter::setIsSpriteFrame(bool isSpriteFrame)
{
    m_isSpriteFrame = isSpriteFrame;
}

void SGMaskFilter::initSprite(SGFilteredSprite* sprite)
{
    if (sprite == nullptr || !m_maskName)
    {
        return;
    }
    const char* name = m_maskName->getCString();
    // Scripts written when the flag was read the other way round still find their mask.
    SGSprite* mask = spriteFromFrameOrFile(name, m_isSpriteFrame);
    if (mask == nullptr)
    {
        mask = spriteFromFrameOrFile(name, !m_isSpriteFrame);
    }
    // A separate sprite over the same texture region, so the anchor, position and blend changes
    // below do not reach the filtered sprite.
    SGSprite* picture = createInitialised<SGSprite>(
        [&](SGSprite* s)
        {
            return s->initWithTexture(sprite->getTexture(), sprite->getTextureRect(),
                                      sprite->isTextureRectRotated());
        });
    if (mask == nullptr || picture == nullptr)
    {
        SGLogError("SGMaskFilter: no mask \"%s\" or no picture to mask; the sprite is left as "
                    "it was",
                    name);
        return;
    }
    // Both lower left corners meet at the origin; the mask is not scaled to the picture.
    for (SGSprite* part : {mask, picture})
    {
        part->setAnchorPoint(SGPoint(0, 0));
        part->setPosition(SGPoint(0, 0));
    }
    // The mask overwrites the target, alpha included, and so has to be drawn before the picture,
    // which reads that alpha.
    mask->setBlendFunc(sgBlendFunc{GL_ONE, GL_ZERO});
    // Each picture channel is multiplied by the alpha already in the target: a mask alpha of 0.5
    // turns (0.8, 0.4, 0.2, 1) into (0.4, 0.2, 0.1, 0.5).
    picture->setBlendFunc(sgBlendFunc{GL_DST_ALPHA, GL_ZERO});
    const SGSize size = picture->getContentSize();
    SGTexture2D* masked = renderOffscreen(size, {mask, picture});
    if (masked == nullptr)
    {
        return;
    }
    // From here on the sprite holds the masked texture, so another initSprite would start from
    // that one and mask it again.
    sprite->setTexture(masked);
    // The masked picture stands upright and whole in its texture.
    sprite->setTextureRect(SGRect(0, 0, size.width, size.height), false, size);
}

SGString* SGMaskFilter::getMaskName() const
{
    return m_maskName.get();
}

bool SGMaskFilter::isSpriteFrame() const
{
    return m_isSpriteFrame;
}

} // namespace engine2d::extension
