/*
 * Turns relative skew amounts into end angles when the action starts, and leaves the work of each
 * frame to the skew-to's update. The amounts stay unchanged in m_skewX and m_skewY through a
 * start, so copying and reversing read those.
 */
#include "core/actions/SGSkewBy.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGSkewBy* SGSkewBy::create(float duration, float skewX, float skewY)
{
    auto* action = new SGSkewBy();
    action->initWithDuration(duration, skewX, skewY);
    action->autorelease();
    return action;
}

bool SGSkewBy::initWithDuration(float duration, float skewX, float skewY)
{
    SGSkewTo::initWithDuration(duration, skewX, skewY);
    m_skewX = skewX;
    m_skewY = skewY;
    return true;
}

SGObject* SGSkewBy::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGSkewBy>(target);
    SGCopyTarget base(copy);
    SGSkewTo::copyInto(&base);
    // The skew-to copy passed the end skews, which a start has moved away from the amounts.
    copy->initWithDuration(getDuration(), m_skewX, m_skewY);
    return copy;
}

void SGSkewBy::startWithTarget(SGNode* target)
{
    SGSkewTo::startWithTarget(target);
    // Replaces the short-way deltas of the skew-to start: from a skew of 0, an amount of 270 runs
    // as 270 and not as -90.
    m_deltaX = m_skewX;
    m_deltaY = m_skewY;
    m_endSkewX = m_startSkewX + m_deltaX;
    m_endSkewY = m_startSkewY + m_deltaY;
}

SGSkewBy* SGSkewBy::reverse()
{
    return create(getDuration(), -m_skewX, -m_skewY);
}

} // namespace engine2d
