/*
 * Derives visibility from the progress alone, so skipped frames cannot upset the rhythm. The start
 * saves the node's visibility and the stop restores it, whatever phase the last update left.
 */
#include "core/actions/SGBlink.h"

#include "core/node/SGNode.h"

#include <cmath>

namespace engine2d
{

SGBlink* SGBlink::create(float duration, unsigned int blinks)
{
    auto* action = new SGBlink();
    action->initWithDuration(duration, blinks);
    action->autorelease();
    return action;
}

bool SGBlink::initWithDuration(float duration, unsigned int blinks)
{
    SGActionInterval::initWithDuration(duration);
    m_times = blinks;
    return true;
}

SGObject* SGBlink::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGBlink>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    // The saved visibility is not copied, because a start on a node records it afresh.
    copy->m_times = m_times;
    return copy;
}

void SGBlink::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target != nullptr)
    {
        m_wasVisible = target->isVisible();
    }
}

void SGBlink::stop()
{
    if (SGNode* target = getTarget())
    {
        target->setVisible(m_wasVisible);
    }
    SGActionInterval::stop();
}

void SGBlink::update(float time)
{
    SGNode* target = getTarget();
    // Once the action is done, the node's visibility is left alone.
    if (target == nullptr || isDone())
    {
        return;
    }
    // With no blinks the slice is infinite and the node stays hidden.
    const float slice = 1.0f / static_cast<float>(m_times);
    // With 4 blinks the slice is 0.25: time 0.3 is 0.05 into its slice and hides the node, time
    // 0.4 is 0.15 in, past 0.125, and shows it.
    target->setVisible(std::fmod(time, slice) > slice * 0.5f);
}

SGBlink* SGBlink::reverse()
{
    return create(getDuration(), m_times);
}

} // namespace engine2d
