#pragma once

#include "core/base/SGObject.h"

namespace engine2d::extension
{

// A member operation of a target, taking the sender and the control event it was registered for.
using SEL_ControlHandler = void (SGObject::*)(SGObject* sender, int controlEvent);

// Makes a control-handler selector of a member operation of a class derived from SGObject.
template <typename T> SEL_ControlHandler controlHandlerSelector(void (T::*method)(SGObject*, int))
{
    return static_cast<SEL_ControlHandler>(method);
}

// One native registration of a control: a target (not retained), its action and the control
// event it was registered for. A target must remove its registrations before it dies.
class SGInvocation : public SGObject
{
public:
    // Autoreleased.
    static SGInvocation* create(SGObject* target, SEL_ControlHandler action, int controlEvent);

    virtual SEL_ControlHandler getAction() const;
    virtual SGObject* getTarget() const;
    virtual int getControlEvent() const;

    // Calls the action on the target with (sender, control event); nothing when either is unset.
    void invoke(SGObject* sender);

private:
    SGInvocation(SGObject* target, SEL_ControlHandler action, int controlEvent);

    SEL_ControlHandler m_action;
    SGObject* m_target;
    int m_controlEvent;
};

} // namespace engine2d::extension
