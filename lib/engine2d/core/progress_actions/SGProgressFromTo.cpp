/*
 * Moves a progress timer's percentage linearly between two fixed ends, whatever the timer showed
 * before.
 */
#include "core/progress_actions/SGProgressFromTo.h"

#include "core/misc_nodes/SGProgressTimer.h"

namespace engine2d
{

SGProgressFromTo* SGProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    auto* action = new SGProgressFromTo();
    action->initWithDuration(duration, fromPercent, toPercent);
    action->autorelease();
    return action;
}

bool SGProgressFromTo::initWithDuration(float duration, float fromPercent, float toPercent)
{
    SGActionInterval::initWithDuration(duration);
    m_from = fromPercent;
    m_to = toPercent;
    return true;
}

SGObject* SGProgressFromTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGProgressFromTo>(target);
    // Wrapping the copy in a target makes the base class fill this object in; the duration and
    // both ends are set afterwards.
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithDuration(getDuration(), m_from, m_to);
    return copy;
}

void SGProgressFromTo::update(float time)
{
    if (auto* timer = dynamic_cast<SGProgressTimer*>(getTarget()))
    {
        // With ends 20 and 80, a time of 0.25 gives 20 + 60 * 0.25 = 35.
        timer->setPercentage(m_from + (m_to - m_from) * time);
    }
}

SGActionInterval* SGProgressFromTo::reverse()
{
    return create(getDuration(), m_to, m_from);
}

} // namespace engine2d
