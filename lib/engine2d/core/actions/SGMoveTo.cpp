/*
 * Turns a fixed end position into a delta at each start and leaves the motion itself to the
 * inherited update.
 */
#include "core/actions/SGMoveTo.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGMoveTo* SGMoveTo::create(float duration, const SGPoint& position)
{
    auto* action = new SGMoveTo();
    action->initWithDuration(duration, position);
    action->autorelease();
    return action;
}

bool SGMoveTo::initWithDuration(float duration, const SGPoint& position)
{
    // Calls the interval's init directly, so m_delta is not touched here; startWithTarget sets it.
    SGActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

SGObject* SGMoveTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGMoveTo>(target);
    SGCopyTarget base(copy);
    SGMoveBy::copyInto(&base);
    // The base copy knows nothing of the end position, so it is set here.
    copy->initWithDuration(getDuration(), m_endPosition);
    return copy;
}

void SGMoveTo::startWithTarget(SGNode* target)
{
    SGMoveBy::startWithTarget(target);
    if (target != nullptr)
    {
        m_delta = m_endPosition - target->getPosition();
    }
}

} // namespace engine2d
