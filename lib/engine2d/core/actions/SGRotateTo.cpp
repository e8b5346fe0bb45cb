/*
 * Turns the target to fixed end angles, with the way to go worked out when the action starts. The
 * start stores a reduced start angle and a signed difference for each axis, and updates
 * interpolate between them. Since the differences depend on the target's rotation at that moment,
 * a copy takes only the end angles.
 */
#include "core/actions/SGRotateTo.h"

#include "core/actions/angle_math.h"
#include "core/node/SGNode.h"

#include <cmath>

namespace engine2d
{

SGRotateTo* SGRotateTo::create(float duration, float angle)
{
    return create(duration, angle, angle);
}

SGRotateTo* SGRotateTo::create(float duration, float angleX, float angleY)
{
    auto* action = new SGRotateTo();
    action->initWithDuration(duration, angleX, angleY);
    action->autorelease();
    return action;
}

bool SGRotateTo::initWithDuration(float duration, float angle)
{
    return initWithDuration(duration, angle, angle);
}

bool SGRotateTo::initWithDuration(float duration, float angleX, float angleY)
{
    SGActionInterval::initWithDuration(duration);
    m_endAngleX = angleX;
    m_endAngleY = angleY;
    return true;
}

SGObject* SGRotateTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGRotateTo>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithDuration(getDuration(), m_endAngleX, m_endAngleY);
    return copy;
}

void SGRotateTo::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target == nullptr)
    {
        return;
    }
    // fmod keeps the sign: -350 stays -350, 720 becomes 0.
    m_startAngleX = std::fmod(target->getRotationX(), 360.0f);
    // From 350 to 10 the short way is +20, not -340. The target then finishes at 370, which looks
    // the same as 10 but is a different number to code that reads the rotation back.
    m_diffAngleX = shortestTurn(m_startAngleX, m_endAngleX);
    m_startAngleY = std::fmod(target->getRotationY(), 360.0f);
    m_diffAngleY = shortestTurn(m_startAngleY, m_endAngleY);
}

void SGRotateTo::update(float time)
{
    SGNode* target = getTarget();
    if (target == nullptr)
    {
        return;
    }
    target->setRotationX(m_startAngleX + m_diffAngleX * time);
    target->setRotationY(m_startAngleY + m_diffAngleY * time);
}

} // namespace engine2d
