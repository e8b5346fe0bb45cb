/*
 * Evaluates a cubic curve per axis and places the target at the resulting offset. The start
 * records the node's position in m_position, and each update hands that object a fresh offset
 * computed from the progress alone, so no error builds up in the offset between frames.
 */
#include "core/actions/SGBezierBy.h"

#include "core/node/SGNode.h"

#include <cmath>

namespace engine2d
{

namespace
{

// One coordinate of the cubic Bezier curve from a through controls b and c to d.
float bezierAt(float a, float b, float c, float d, float t)
{
    // The four weights sum to 1, so t = 0 gives a and t = 1 gives d. For 0, 20, 80, 100 at t = 0.5
    // they are 0.125, 0.375, 0.375, 0.125, giving 50.
    return std::pow(1.0f - t, 3.0f) * a + 3.0f * t * std::pow(1.0f - t, 2.0f) * b +
           3.0f * std::pow(t, 2.0f) * (1.0f - t) * c + std::pow(t, 3.0f) * d;
}

} // namespace

SGBezierBy* SGBezierBy::create(float duration, const sgBezierConfig& config)
{
    auto* action = new SGBezierBy();
    action->initWithDuration(duration, config);
    action->autorelease();
    return action;
}

bool SGBezierBy::initWithDuration(float duration, const sgBezierConfig& config)
{
    SGActionInterval::initWithDuration(duration);
    m_config = config;
    return true;
}

SGObject* SGBezierBy::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGBezierBy>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->m_config = m_config;
    return copy;
}

void SGBezierBy::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target != nullptr)
    {
        m_position.begin(*target);
    }
}

void SGBezierBy::update(float time)
{
    SGNode* target = getTarget();
    if (target == nullptr)
    {
        return;
    }
    const sgBezierConfig& c = m_config;
    const float x = bezierAt(0.0f, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, time);
    const float y = bezierAt(0.0f, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, time);
    m_position.place(*target, SGPoint(x, y));
}

SGBezierBy* SGBezierBy::reverse()
{
    sgBezierConfig reversed;
    // The old end becomes the origin, so the points shift by -end and the controls swap. End (100,
    // 0) with controls (20, 50) and (80, 50) becomes end (-100, 0) with controls (-20, 50) and
    // (-80, 50).
    reversed.endPosition = -m_config.endPosition;
    reversed.controlPoint_1 = m_config.controlPoint_2 - m_config.endPosition;
    reversed.controlPoint_2 = m_config.controlPoint_1 - m_config.endPosition;
    return create(getDuration(), reversed);
}

} // namespace engine2d
