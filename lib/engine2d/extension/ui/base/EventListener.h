#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

namespace engine2d::ui
{

// A member operation of a listener object, taking the sender and an event number.
using SEL_WidgetEvent = void (SGObject::*)(SGObject* sender, int eventType);

// Makes a widget-event selector of a member operation of a class derived from SGObject.
template <typename T> SEL_WidgetEvent widgetEventSelector(void (T::*method)(SGObject*, int))
{
    return static_cast<SEL_WidgetEvent>(method);
}

// A listener object, not retained, and its selector: the one receiver of a widget's events.
// Sends only when both are set.
class EventListener
{
public:
    void set(SGObject* target, SEL_WidgetEvent selector)
    {
        m_target = target;
        m_selector = selector;
    }

    void clear()
    {
        set(nullptr, nullptr);
    }

    // The receiver may remove the sender from its tree or register another listener. The
    // widget code that sent the event goes on using the sender, so the sender lives on until
    // the autorelease pool drains; the receiver lives until its call returns.
    void send(SGObject* sender, int eventType) const
    {
        if (m_target == nullptr || m_selector == nullptr)
        {
            return;
        }
        if (sender != nullptr)
        {
            sender->retain();
            sender->autorelease();
        }
        const Retained<SGObject> target(m_target);
        const SEL_WidgetEvent selector = m_selector;
        (target.get()->*selector)(sender, eventType);
    }

private:
    SGObject* m_target = nullptr;
    SEL_WidgetEvent m_selector = nullptr;
};

} // namespace engine2d::ui
