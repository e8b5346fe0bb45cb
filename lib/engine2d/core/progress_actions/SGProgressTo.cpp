/*
 * Moves a progress timer's percentage linearly to a fixed end, from a start that startWithTarget
 * reads off the timer, so that call must come before update.
 */
#include "core/progress_actions/SGProgressTo.h"

#include "core/misc_nodes/SGProgressTimer.h"

namespace engine2d
{

SGProgressTo* SGProgressTo::create(float duration, float percent)
{
    auto* action = new SGProgressTo();
    action->initWithDuration(duration, percent);
    action->autorelease();
    return action;
}

bool SGProgressTo::initWithDuration(float duration, float percent)
{
    SGActionInterval::initWithDuration(duration);
    m_to = percent;
    return true;
}

SGObject* SGProgressTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGProgressTo>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    // m_from is left out, since startWithTarget sets it from the timer the copy runs on.
    copy->initWithDuration(getDuration(), m_to);
    return copy;
}

void SGProgressTo::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (auto* timer = dynamic_cast<SGProgressTimer*>(target))
    {
        m_from = timer->getPercentage();
        // A full timer starts again from empty.
        if (m_from == 100.0f)
        {
            m_from = 0.0f;
        }
    }
}

void SGProgressTo::update(float time)
{
    if (auto* timer = dynamic_cast<SGProgressTimer*>(getTarget()))
    {
        // From 40 to 100, a time of 0.5 gives 40 + 60 * 0.5 = 70.
        timer->setPercentage(m_from + (m_to - m_from) * time);
    }
}

} // namespace engine2d
