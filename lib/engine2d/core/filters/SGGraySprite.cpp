/*
 * Builds sprites that draw in grey. Each create method picks an initialiser, and one helper runs
 * it and settles ownership, so the caller gets either an autoreleased sprite or null. The grey
 * look comes from the initWithTexture override, which replaces the sprite's shader program once
 * the base initialisation has succeeded.
 */
#include "core/filters/SGGraySprite.h"

#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"

namespace engine2d
{

namespace
{

// Autoreleased when the initialisation succeeds; destroyed and null otherwise.
template <typename Init> SGGraySprite* initialised(Init init)
{
    auto* sprite = new SGGraySprite();
    if (!init(sprite))
    {
        // The new object holds a single reference, so this release destroys it when the
        // initialiser reports failure.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

SGGraySprite* SGGraySprite::create()
{
    return initialised([](SGGraySprite* s) { return s->init(); });
}

SGGraySprite* SGGraySprite::create(const char* fileName)
{
    return initialised([&](SGGraySprite* s) { return s->initWithFile(fileName); });
}

SGGraySprite* SGGraySprite::create(const char* fileName, const SGRect& rect)
{
    return initialised([&](SGGraySprite* s) { return s->initWithFile(fileName, rect); });
}

SGGraySprite* SGGraySprite::createWithTexture(SGTexture2D* texture)
{
    return initialised([&](SGGraySprite* s)
                       { return s->initWithTexture(texture, SGRect(), false); });
}

SGGraySprite* SGGraySprite::createWithTexture(SGTexture2D* texture, const SGRect& rect)
{
    return initialised([&](SGGraySprite* s) { return s->initWithTexture(texture, rect, false); });
}

SGGraySprite* SGGraySprite::createWithSpriteFrame(SGSpriteFrame* frame)
{
    if (frame == nullptr)
    {
        return nullptr;
    }
    return initialised([&](SGGraySprite* s) { return s->initWithSpriteFrame(frame); });
}

SGGraySprite* SGGraySprite::createWithSpriteFrameName(const char* name)
{
    // A null name skips the cache lookup and ends in the null check of createWithSpriteFrame.
    SGSpriteFrame* frame =
        name != nullptr ? SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)
                        : nullptr;
    return createWithSpriteFrame(frame);
}

bool SGGraySprite::initWithTexture(SGTexture2D* texture, const SGRect& rect, bool rotated)
{
    if (!SGSprite::initWithTexture(texture, rect, rotated))
    {
        return false;
    }
    // Set last, so that it replaces whatever program the base initialisation chose; a failure
    // returns before the shader cache is asked.
    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureGray));
    return true;
}

} // namespace engine2d
