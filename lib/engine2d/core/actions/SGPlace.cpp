/*
 * Writes a stored position to the target whenever the action is updated, whatever the progress,
 * and does nothing without a target. A copy takes over the base state first and the position after
 * it.
 */
#include "core/actions/SGPlace.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGPlace* SGPlace::create(const SGPoint& position)
{
    auto* action = new SGPlace();
    action->initWithPosition(position);
    action->autorelease();
    return action;
}

bool SGPlace::initWithPosition(const SGPoint& position)
{
    m_position = position;
    return true;
}

SGObject* SGPlace::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGPlace>(target);
    SGCopyTarget base(copy);
    SGActionInstant::copyInto(&base);
    copy->initWithPosition(m_position);
    return copy;
}

void SGPlace::update(float time)
{
    if (SGNode* target = getTarget())
    {
        target->setPosition(m_position);
    }
}

} // namespace engine2d
