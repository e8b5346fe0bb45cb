/*
 * Reuses the jump-by motion for a fixed end position by recomputing the delta at each start;
 * update and reverse are inherited and work from that delta.
 */
#include "core/actions/SGJumpTo.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGJumpTo* SGJumpTo::create(float duration, const SGPoint& position, float height,
                           unsigned int jumps)
{
    auto* action = new SGJumpTo();
    action->initWithDuration(duration, position, height, jumps);
    action->autorelease();
    return action;
}

bool SGJumpTo::initWithDuration(float duration, const SGPoint& position, float height,
                                unsigned int jumps)
{
    SGJumpBy::initWithDuration(duration, position, height, jumps);
    m_endPosition = position;
    return true;
}

SGObject* SGJumpTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGJumpTo>(target);
    SGCopyTarget base(copy);
    SGJumpBy::copyInto(&base);
    // The base copy brings over the delta of the last start; this sets the end position and puts
    // the delta back to its state before a start.
    copy->initWithDuration(getDuration(), m_endPosition, m_height, m_jumps);
    return copy;
}

void SGJumpTo::startWithTarget(SGNode* target)
{
    SGJumpBy::startWithTarget(target);
    // Needs the start recorded by the base call above. An end of (100, 50) and a start of (30, 50)
    // give a delta of (70, 0).
    m_delta = m_endPosition - m_position.getStart();
}

} // namespace engine2d
