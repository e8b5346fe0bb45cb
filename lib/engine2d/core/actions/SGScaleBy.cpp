/*
 * Reuses the scale-to action with its end fields holding factors instead of final scales; only the
 * deltas differ, and the inherited update applies them.
 */
#include "core/actions/SGScaleBy.h"

namespace engine2d
{

SGScaleBy* SGScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

SGScaleBy* SGScaleBy::create(float duration, float scaleX, float scaleY)
{
    auto* action = new SGScaleBy();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

SGObject* SGScaleBy::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGScaleBy>(target);
    SGCopyTarget base(copy);
    SGScaleTo::copyInto(&base);
    return copy;
}

void SGScaleBy::startWithTarget(SGNode* target)
{
    SGScaleTo::startWithTarget(target);
    // Must follow the base start, which reads the start scales and sets deltas for absolute
    // scales. From 2 with a factor of 3 the delta is 4, ending at 6.
    m_deltaX = m_startScaleX * m_endScaleX - m_startScaleX;
    m_deltaY = m_startScaleY * m_endScaleY - m_startScaleY;
}

SGScaleBy* SGScaleBy::reverse()
{
    return create(getDuration(), 1.0f / m_endScaleX, 1.0f / m_endScaleY);
}

} // namespace engine2d
