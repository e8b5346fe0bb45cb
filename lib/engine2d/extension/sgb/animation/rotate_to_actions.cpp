#include "extension/sgb/animation/rotate_to_actions.h"

#include "core/node/SGNode.h"

namespace engine2d::extension
{

bool SGBAxisRotateTo::initWithDuration(float duration, float angle)
{
    if (!SGActionInterval::initWithDuration(duration))
    {
        return false;
    }
    m_destinationAngle = angle;
    return true;
}

void SGBAxisRotateTo::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target == nullptr)
    {
        return;
    }
    m_startAngle = readAngle(target);
    m_difference = m_destinationAngle - m_startAngle;
}

void SGBAxisRotateTo::update(float time)
{
    if (SGNode* target = getTarget())
    {
        writeAngle(target, m_startAngle + time * m_difference);
    }
}

SGBRotateTo* SGBRotateTo::create(float duration, float angle)
{
    return createRotation<SGBRotateTo>(duration, angle);
}

SGObject* SGBRotateTo::copyInto(SGCopyTarget* target)
{
    return copyRotationInto<SGBRotateTo>(target);
}

float SGBRotateTo::readAngle(SGNode* target) const
{
    return target->getRotation();
}

void SGBRotateTo::writeAngle(SGNode* target, float angle) const
{
    target->setRotation(angle);
}

SGBRotateXTo* SGBRotateXTo::create(float duration, float angle)
{
    return createRotation<SGBRotateXTo>(duration, angle);
}

SGObject* SGBRotateXTo::copyInto(SGCopyTarget* target)
{
    return copyRotationInto<SGBRotateXTo>(target);
}

float SGBRotateXTo::readAngle(SGNode* target) const
{
    return target->getRotationX();
}

void SGBRotateXTo::writeAngle(SGNode* target, float angle) const
{
    target->setRotationX(angle);
}

SGBRotateYTo* SGBRotateYTo::create(float duration, float angle)
{
    return createRotation<SGBRotateYTo>(duration, angle);
}

SGObject* SGBRotateYTo::copyInto(SGCopyTarget* target)
{
    return copyRotationInto<SGBRotateYTo>(target);
}

float SGBRotateYTo::readAngle(SGNode* target) const
{
    return target->getRotationY();
}

void SGBRotateYTo::writeAngle(SGNode* target, float angle) const
{
    target->setRotationY(angle);
}

} // namespace engine2d::extension
