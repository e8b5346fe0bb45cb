/*
 * A sprite that saves its blend factors around the base setTexture(), which may choose others to
 * suit the new texture.
 */
#include "effects/picani/CPicSprite.h"

namespace qkfx
{

CPicSprite* CPicSprite::create()
{
    auto* sprite = new CPicSprite();
    if (!sprite->init())
    {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void CPicSprite::setTexture(engine2d::SGTexture2D* texture)
{
    const engine2d::sgBlendFunc blend = getBlendFunc();
    engine2d::SGSprite::setTexture(texture);
    setBlendFunc(blend);
}

} // namespace qkfx
