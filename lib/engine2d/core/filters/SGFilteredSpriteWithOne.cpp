/*
 * Draws a sprite live through a single filter. setFilter wraps the filter in a one-element array
 * and hands it to the base setFilters, which calls updateFilters here to prepare the filter and
 * put its program on the sprite. At each draw outside a batch node, the base class calls
 * drawFilter to send the uniforms; clearFilter drops the filter and restores the standard program.
 */
#include "core/filters/SGFilteredSpriteWithOne.h"

#include "core/base/SGArray.h"
#include "core/filters/SGFilter.h"
#include "core/filters/offscreen_picture.h"
#include "core/layers/create_initialised.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTexture2D.h"

namespace engine2d::extension
{

SGFilteredSpriteWithOne* SGFilteredSpriteWithOne::create()
{
    return createInitialised<SGFilteredSpriteWithOne>([](auto* s) { return s->init(); });
}

SGFilteredSpriteWithOne* SGFilteredSpriteWithOne::create(const char* fileName)
{
    return createInitialised<SGFilteredSpriteWithOne>([&](auto* s)
                                                      { return s->initWithFile(fileName); });
}

SGFilteredSpriteWithOne* SGFilteredSpriteWithOne::create(const char* fileName, const SGRect& rect)
{
    return createInitialised<SGFilteredSpriteWithOne>([&](auto* s)
                                                      { return s->initWithFile(fileName, rect); });
}

SGFilteredSpriteWithOne* SGFilteredSpriteWithOne::createWithTexture(SGTexture2D* texture)
{
    return createInitialised<SGFilteredSpriteWithOne>([&](auto* s)
                                                      { return s->initWithTexture(texture); });
}

SGFilteredSpriteWithOne* SGFilteredSpriteWithOne::createWithTexture(SGTexture2D* texture,
                                                                    const SGRect& rect)
{
    return createInitialised<SGFilteredSpriteWithOne>(
        [&](auto* s) { return s->initWithTexture(texture, rect); });
}

SGFilteredSpriteWithOne* SGFilteredSpriteWithOne::createWithSpriteFrame(SGSpriteFrame* frame)
{
    if (frame == nullptr)
    {
        return nullptr;
    }
    // An unrotated frame is drawn straight from its own texture; only a rotated one takes the
    // extra render below.
    if (!frame->isRotated())
    {
        return createInitialised<SGFilteredSpriteWithOne>(
            [&](auto* s) { return s->initWithSpriteFrame(frame); });
    }
    // A filter samples the texture around each coordinate: the picture must stand upright in a
    // texture of its own.
    SGSprite* upright = SGSprite::createWithSpriteFrame(frame);
    if (upright == nullptr)
    {
        return nullptr;
    }
    // The sprite must cover the picture from its origin; with a centred anchor most of it would
    // fall outside.
    upright->setAnchorPoint(SGPoint(0, 0));
    upright->setPosition(SGPoint(0, 0));
    SGTexture2D* texture = renderOffscreen(upright->getContentSize(), {upright});
    return texture != nullptr ? createWithTexture(texture) : nullptr;
}

SGFilteredSpriteWithOne* SGFilteredSpriteWithOne::createWithSpriteFrameName(const char* name)
{
    SGSpriteFrame* frame =
        name != nullptr ? SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)
                        : nullptr;
    return createWithSpriteFrame(frame);
}

SGFilter* SGFilteredSpriteWithOne::getFilter(unsigned int)
{
    // Whatever the index, the answer is the first entry.
    return SGFilteredSprite::getFilter(0);
}

void SGFilteredSpriteWithOne::setFilter(SGFilter* filter)
{
    if (filter == nullptr)
    {
        return;
    }
    // The base version is named explicitly because this class's own setFilters does nothing.
    SGFilteredSprite::setFilters(SGArray::createWithObject(filter));
}

void SGFilteredSpriteWithOne::setFilters(SGArray*)
{
}

void SGFilteredSpriteWithOne::clearFilter()
{
    SGFilteredSprite::clearFilter();
    // Without this the sprite would go on drawing with the filter's program, but no uniforms would
    // be set for it any more.
    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
}

void SGFilteredSpriteWithOne::drawFilter()
{
    if (filterCount() == 1)
    {
        if (SGFilter* filter = getFilter(0))
        {
            filter->drawUniforms();
        }
    }
}

bool SGFilteredSpriteWithOne::updateFilters()
{
    SGFilter* filter = getFilter(0);
    if (filter == nullptr)
    {
        return false;
    }
    // Must run before getProgram: SGDropShadowFilter, for one, loads its program in initSprite.
    filter->initSprite(this);
    // A filter that has no program leaves the sprite's present one in place, and the call still
    // returns true.
    if (SGGLProgram* program = filter->getProgram())
    {
        setShaderProgram(program);
    }
    return true;
}

} // namespace engine2d::extension
