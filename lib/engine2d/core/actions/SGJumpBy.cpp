/*
 * Adds a series of parabolic hops to a straight move by a delta. Starting records the position
 * through m_position, and update hands it an offset computed from the total progress, so
 * startWithTarget has to come before update.
 */
#include "core/actions/SGJumpBy.h"

#include "core/node/SGNode.h"

#include <cmath>

namespace engine2d
{

SGJumpBy* SGJumpBy::create(float duration, const SGPoint& delta, float height, unsigned int jumps)
{
    auto* action = new SGJumpBy();
    action->initWithDuration(duration, delta, height, jumps);
    action->autorelease();
    return action;
}

bool SGJumpBy::initWithDuration(float duration, const SGPoint& delta, float height,
                                unsigned int jumps)
{
    SGActionInterval::initWithDuration(duration);
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return true;
}

SGObject* SGJumpBy::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGJumpBy>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->m_delta = m_delta;
    copy->m_height = m_height;
    copy->m_jumps = m_jumps;
    return copy;
}

void SGJumpBy::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target != nullptr)
    {
        m_position.begin(*target);
    }
}

void SGJumpBy::update(float time)
{
    SGNode* target = getTarget();
    if (target == nullptr)
    {
        return;
    }
    // Each jump is a parabola over its share of the time, peaking at the height.
    const float fraction = std::fmod(time * static_cast<float>(m_jumps), 1.0f);
    // The product f * (1 - f) peaks at 0.25, so the factor 4 scales the peak to m_height. With 2
    // jumps and height 100, time 0.25 gives a fraction of 0.5 and y = 100; at time 0.5 and 1 the
    // fraction is 0 and only the delta remains.
    float y = m_height * 4.0f * fraction * (1.0f - fraction);
    y += m_delta.y * time;
    const float x = m_delta.x * time;
    m_position.place(*target, SGPoint(x, y));
}

SGJumpBy* SGJumpBy::reverse()
{
    return create(getDuration(), -m_delta, m_height, m_jumps);
}

} // namespace engine2d
