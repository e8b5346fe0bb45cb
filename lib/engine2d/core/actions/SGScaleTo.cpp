/*
 * Interpolates the target's two scales in a straight line from the values read at the start. The
 * start stores those values and the deltas, and each update computes the scales from them afresh.
 * The fields are shared with SGScaleBy, which replaces the deltas after calling this start.
 */
#include "core/actions/SGScaleTo.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGScaleTo::SGScaleTo() = default;

SGScaleTo* SGScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

SGScaleTo* SGScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new SGScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool SGScaleTo::initWithDuration(float duration, float scale)
{
    return initWithDuration(duration, scale, scale);
}

bool SGScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    SGActionInterval::initWithDuration(duration);
    m_endScaleX = scaleX;
    m_endScaleY = scaleY;
    return true;
}

SGObject* SGScaleTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGScaleTo>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    // SGScaleBy passes its own new object through here, and the end values then carry its factors.
    copy->initWithDuration(getDuration(), m_endScaleX, m_endScaleY);
    return copy;
}

void SGScaleTo::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target == nullptr)
    {
        return;
    }
    m_startScaleX = target->getScaleX();
    m_startScaleY = target->getScaleY();
    m_deltaX = m_endScaleX - m_startScaleX;
    m_deltaY = m_endScaleY - m_startScaleY;
}

void SGScaleTo::update(float time)
{
    SGNode* target = getTarget();
    if (target == nullptr)
    {
        return;
    }
    // From 1 to 3 the delta is 2, so progress 0.5 gives 2.
    target->setScaleX(m_startScaleX + m_deltaX * time);
    target->setScaleY(m_startScaleY + m_deltaY * time);
}

} // namespace engine2d
