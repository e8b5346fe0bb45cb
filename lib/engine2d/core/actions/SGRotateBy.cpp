/*
 * Turns the target by adding a growing share of a fixed angle to the rotation read at the start.
 * Each update writes a full angle instead of adding to the last one, so rounding does not build
 * up, but a rotation set elsewhere during the run is overwritten. The start must therefore come
 * before the first update.
 */
#include "core/actions/SGRotateBy.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGRotateBy* SGRotateBy::create(float duration, float angle)
{
    return create(duration, angle, angle);
}

SGRotateBy* SGRotateBy::create(float duration, float angleX, float angleY)
{
    auto* action = new SGRotateBy();
    action->initWithDuration(duration, angleX, angleY);
    action->autorelease();
    return action;
}

bool SGRotateBy::initWithDuration(float duration, float angleX, float angleY)
{
    SGActionInterval::initWithDuration(duration);
    m_angleX = angleX;
    m_angleY = angleY;
    return true;
}

SGObject* SGRotateBy::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGRotateBy>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithDuration(getDuration(), m_angleX, m_angleY);
    return copy;
}

void SGRotateBy::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target == nullptr)
    {
        return;
    }
    m_startAngleX = target->getRotationX();
    m_startAngleY = target->getRotationY();
}

void SGRotateBy::update(float time)
{
    SGNode* target = getTarget();
    if (target == nullptr)
    {
        return;
    }
    // From 30 with a turn of 90, progress 0.5 gives 75. Nothing is reduced modulo 360, so 720
    // makes two full turns.
    target->setRotationX(m_startAngleX + m_angleX * time);
    target->setRotationY(m_startAngleY + m_angleY * time);
}

SGRotateBy* SGRotateBy::reverse()
{
    return create(getDuration(), -m_angleX, -m_angleY);
}

} // namespace engine2d
