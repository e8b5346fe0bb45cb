/*
 * Writes a stored flag to a sprite target's X flip when the action updates; copies and reversed
 * actions go through the same initialiser as new ones.
 */
#include "core/sprite_actions/SGFlipX.h"

#include "core/sprite_nodes/SGSprite.h"

namespace engine2d
{

SGFlipX* SGFlipX::create(bool flipX)
{
    auto* action = new SGFlipX();
    action->initWithFlipX(flipX);
    action->autorelease();
    return action;
}

bool SGFlipX::initWithFlipX(bool flipX)
{
    m_flipX = flipX;
    return true;
}

SGObject* SGFlipX::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGFlipX>(target);
    // Wraps the new object, so that the base class fills in this copy.
    SGCopyTarget base(copy);
    SGActionInstant::copyInto(&base);
    copy->initWithFlipX(m_flipX);
    return copy;
}

void SGFlipX::update(float time)
{
    if (auto* sprite = dynamic_cast<SGSprite*>(getTarget()))
    {
        sprite->setFlipX(m_flipX);
    }
}

SGActionInstant* SGFlipX::reverse()
{
    return create(!m_flipX);
}

} // namespace engine2d
