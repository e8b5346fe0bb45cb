/*
 * Binds a target, a member function and an event number at construction, so that invoke can later
 * make the call with just a sender.
 */
#include "extension/controls/SGInvocation.h"

namespace engine2d::extension
{

SGInvocation::SGInvocation(SGObject* target, SEL_ControlHandler action, int controlEvent)
    : m_action(action), m_target(target), m_controlEvent(controlEvent)
{
}

SGInvocation* SGInvocation::create(SGObject* target, SEL_ControlHandler action, int controlEvent)
{
    // The creating reference passes to the autorelease pool, so a caller that keeps the invocation
    // must retain it.
    auto* invocation = new SGInvocation(target, action, controlEvent);
    invocation->autorelease();
    return invocation;
}

SEL_ControlHandler SGInvocation::getAction() const
{
    return m_action;
}

SGObject* SGInvocation::getTarget() const
{
    return m_target;
}

int SGInvocation::getControlEvent() const
{
    return m_controlEvent;
}

void SGInvocation::invoke(SGObject* sender)
{
    if (m_target != nullptr && m_action != nullptr)
    {
        (m_target->*m_action)(sender, m_controlEvent);
    }
}

} // namespace engine2d::extension
