/*
 * Bakes a chain of filters into one texture, using a temporary SGFilteredSpriteWithOne for each
 * pass. The factories only record the source, a texture with a rectangle or a frame; setFilters
 * reaches updateFilters through the base class, which renders the passes and shows the last
 * picture. The source is kept apart from the shown picture, so a new chain starts from the
 * original and clearFilter can bring it back.
 */
#include "core/filters/SGFilteredSpriteWithMulti.h"

#include "core/base/SGArray.h"
#include "core/filters/SGFilter.h"
#include "core/filters/SGFilteredSpriteWithOne.h"
#include "core/filters/offscreen_picture.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"

namespace engine2d::extension
{

SGFilteredSpriteWithMulti* SGFilteredSpriteWithMulti::create()
{
    return createInitialised<SGFilteredSpriteWithMulti>([](auto* s) { return s->init(); });
}

SGFilteredSpriteWithMulti* SGFilteredSpriteWithMulti::create(const char* fileName)
{
    SGTexture2D* texture =
        fileName != nullptr ? SGTextureCache::sharedTextureCache()->addImage(fileName) : nullptr;
    return texture != nullptr ? createWithTexture(texture) : nullptr;
}

SGFilteredSpriteWithMulti* SGFilteredSpriteWithMulti::create(const char* fileName,
                                                             const SGRect& rect)
{
    SGTexture2D* texture =
        fileName != nullptr ? SGTextureCache::sharedTextureCache()->addImage(fileName) : nullptr;
    return texture != nullptr ? createWithTexture(texture, rect) : nullptr;
}

SGFilteredSpriteWithMulti* SGFilteredSpriteWithMulti::createWithTexture(SGTexture2D* texture)
{
    if (texture == nullptr)
    {
        return nullptr;
    }
    return createWithTexture(
        texture, SGRect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

SGFilteredSpriteWithMulti* SGFilteredSpriteWithMulti::createWithTexture(SGTexture2D* texture,
                                                                        const SGRect& rect)
{
    if (texture == nullptr)
    {
        return nullptr;
    }
    return createInitialised<SGFilteredSpriteWithMulti>(
        [&](auto* s)
        {
            // init gives the sprite no texture; the source is only remembered for updateFilters
            // and clearFilter.
            s->setSourceTexture(texture);
            s->setSourceRect(rect);
            return s->init();
        });
}

SGFilteredSpriteWithMulti* SGFilteredSpriteWithMulti::createWithSpriteFrame(SGSpriteFrame* frame)
{
    if (frame == nullptr)
    {
        return nullptr;
    }
    return createInitialised<SGFilteredSpriteWithMulti>(
        [&](auto* s)
        {
            s->setSourceFrame(frame);
            return s->init();
        });
}

SGFilteredSpriteWithMulti* SGFilteredSpriteWithMulti::createWithSpriteFrameName(const char* name)
{
    SGSpriteFrame* frame =
        name != nullptr ? SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)
                        : nullptr;
    return createWithSpriteFrame(frame);
}

void SGFilteredSpriteWithMulti::setFilter(SGFilter*)
{
}

void SGFilteredSpriteWithMulti::clearFilter()
{
    SGFilteredSprite::clearFilter();
    // When both a texture and a frame are set, the texture wins, here and in updateFilters.
    if (m_sourceTexture)
    {
        initWithTexture(m_sourceTexture.get(), m_sourceRect);
    }
    else if (m_sourceFrame)
    {
        initWithSpriteFrame(m_sourceFrame.get());
    }
}

void SGFilteredSpriteWithMulti::drawFilter()
{
}

bool SGFilteredSpriteWithMulti::updateFilters()
{
    const unsigned int count = filterCount();
    if (count == 0 || (!m_sourceTexture && !m_sourceFrame))
    {
        return false;
    }
    // The first pass draws the source as the sprite shows it after clearFilter: the source
    // rectangle of the texture, or the frame.
    SGFilteredSpriteWithOne* source =
        m_sourceTexture
            ? SGFilteredSpriteWithOne::createWithTexture(m_sourceTexture.get(), m_sourceRect)
            : SGFilteredSpriteWithOne::createWithSpriteFrame(m_sourceFrame.get());
    if (source == nullptr)
    {
        return false;
    }
    // Every pass uses the size of the first, so the picture keeps the source's size through the
    // chain.
    const SGSize size = source->getContentSize();
    SGTexture2D* picture = nullptr;
    // With three filters, pass 0 draws the source through filter 0, pass 1 draws that picture
    // through filter 1, and pass 2 draws the second picture through filter 2.
    for (unsigned int i = 0; i < count; ++i)
    {
        SGFilteredSpriteWithOne* pass =
            i == 0 ? source : SGFilteredSpriteWithOne::createWithTexture(picture);
        // An array entry that is not a filter comes back as null and setFilter ignores it, so that
        // pass copies the picture without an effect.
        pass->setFilter(getFilter(i));
        // Puts the sprite's lower left corner at the origin, so that it covers the picture;
        // anchored at its centre, only a quarter would fall inside.
        pass->setAnchorPoint(SGPoint(0, 0));
        // Each pass starts from a cleared picture: what one filter leaves transparent must not
        // show the pass before it.
        picture = renderOffscreen(size, {pass});
        // The sprite's own texture is not touched until the last pass is done, so after a failure
        // it keeps showing what it showed before.
        if (picture == nullptr)
        {
            SGLogError("SGFilteredSpriteWithMulti: filter pass %u of %u failed", i + 1, count);
            return false;
        }
    }
    return initWithTexture(picture);
}

SGTexture2D* SGFilteredSpriteWithMulti::getSourceTexture() const
{
    return m_sourceTexture.get();
}

void SGFilteredSpriteWithMulti::setSourceTexture(SGTexture2D* texture)
{
    // Takes effect at the next updateFilters or clearFilter. The source rectangle is not adjusted,
    // so set it too when the new texture needs another one.
    m_sourceTexture.reset(texture);
}

SGSpriteFrame* SGFilteredSpriteWithMulti::getSourceFrame() const
{
    return m_sourceFrame.get();
}

void SGFilteredSpriteWithMulti::setSourceFrame(SGSpriteFrame* frame)
{
    // Used only while no source texture is set.
    m_sourceFrame.reset(frame);
}

const SGRect& SGFilteredSpriteWithMulti::getSourceRect() const
{
    return m_sourceRect;
}

void SGFilteredSpriteWithMulti::setSourceRect(const SGRect& rect)
{
    m_sourceRect = rect;
}

} // namespace engine2d::extension
