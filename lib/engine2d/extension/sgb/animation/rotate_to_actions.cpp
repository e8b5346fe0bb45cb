/*
 * Turns a node by straight interpolation through a pair of angle accessors. The destination is
 * fixed at creation, the start angle is read when the action starts on a target, and each update
 * writes the start plus progress times difference. So startWithTarget must come before update, and
 * a second run begins from the angle found then.
 */
#include "extension/sgb/animation/rotate_to_actions.h"

namespace engine2d::extension
{

template <float (SGNode::*Read)() const, void (SGNode::*Write)(float)>
SGBAxisRotateTo<Read, Write>* SGBAxisRotateTo<Read, Write>::create(float duration, float angle)
{
    auto* action = new SGBAxisRotateTo();
    if (!action->initWithDuration(duration, angle))
    {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

template <float (SGNode::*Read)() const, void (SGNode::*Write)(float)>
bool SGBAxisRotateTo<Read, Write>::initWithDuration(float duration, float angle)
{
    if (!SGActionInterval::initWithDuration(duration))
    {
        return false;
    }
    m_destinationAngle = angle;
    return true;
}

template <float (SGNode::*Read)() const, void (SGNode::*Write)(float)>
SGObject* SGBAxisRotateTo<Read, Write>::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGBAxisRotateTo>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    // Start angle and difference are left out, since startWithTarget sets them anew.
    copy->initWithDuration(getDuration(), m_destinationAngle);
    return copy;
}

template <float (SGNode::*Read)() const, void (SGNode::*Write)(float)>
void SGBAxisRotateTo<Read, Write>::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target == nullptr)
    {
        return;
    }
    m_startAngle = (target->*Read)();
    m_difference = m_destinationAngle - m_startAngle;
}

template <float (SGNode::*Read)() const, void (SGNode::*Write)(float)>
void SGBAxisRotateTo<Read, Write>::update(float time)
{
    // From 350 to 10 the difference is -340, so progress 0.5 writes 180; progress beyond 1
    // overshoots, as nothing is clamped.
    if (SGNode* target = getTarget())
    {
        (target->*Write)(m_startAngle + time * m_difference);
    }
}

// The member definitions live in this source file, so each accessor pair in use needs its
// instantiation here to match the header's extern declarations.
template class SGBAxisRotateTo<&SGNode::getRotation, &SGNode::setRotation>;
template class SGBAxisRotateTo<&SGNode::getRotationX, &SGNode::setRotationX>;
template class SGBAxisRotateTo<&SGNode::getRotationY, &SGNode::setRotationY>;

} // namespace engine2d::extension
