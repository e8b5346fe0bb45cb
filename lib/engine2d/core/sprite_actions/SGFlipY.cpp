/*
 * Writes a stored flag to a sprite target's Y flip when the action updates; copies and reversed
 * actions go through the same initialiser as new ones.
 */
#include "core/sprite_actions/SGFlipY.h"

#include "core/sprite_nodes/SGSprite.h"

namespace engine2d
{

SGFlipY* SGFlipY::create(bool flipY)
{
    auto* action = new SGFlipY();
    action->initWithFlipY(flipY);
    action->autorelease();
    return action;
}

bool SGFlipY::initWithFlipY(bool flipY)
{
    m_flipY = flipY;
    return true;
}

SGObject* SGFlipY::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGFlipY>(target);
    // Wraps the new object, so that the base class fills in this copy.
    SGCopyTarget base(copy);
    SGActionInstant::copyInto(&base);
    copy->initWithFlipY(m_flipY);
    return copy;
}

void SGFlipY::update(float time)
{
    if (auto* sprite = dynamic_cast<SGSprite*>(getTarget()))
    {
        sprite->setFlipY(m_flipY);
    }
}

SGActionInstant* SGFlipY::reverse()
{
    return create(!m_flipY);
}

} // namespace engine2d
