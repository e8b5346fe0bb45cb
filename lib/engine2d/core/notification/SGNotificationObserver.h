#pragma once

#include "core/base/SGObject.h"

#include <string>

namespace engine2d
{

// A member function of an observing target, called with the notification's object.
// Subclass methods are passed with notificationCallbackOf(&MyClass::onEvent).
using SGNotificationCallback = void (SGObject::*)(SGObject*);

template <typename T> SGNotificationCallback notificationCallbackOf(void (T::*method)(SGObject*))
{
    return static_cast<SGNotificationCallback>(method);
}

// One registration with the notification centre: a target's callback or a script handler for
// a notification name, optionally only for one sender object. The target and the object are
// not retained. A script handler belongs to the observer, which drops it when destroyed.
class SGNotificationObserver : public SGObject
{
public:
    // A null name is kept as the empty name.
    SGNotificationObserver(SGObject* target, SGNotificationCallback selector, const char* name,
                           SGObject* object);

    // Asks the active script engine to drop the handler, when there is one.
    ~SGNotificationObserver() override;

    virtual SGObject* getTarget() const;
    virtual SGNotificationCallback getSelector() const;
    virtual const char* getName() const;
    // The sender the observer waits for; null for any.
    virtual SGObject* getObject() const;
    // The script handler id; 0 for none.
    virtual int getHandler() const;
    virtual void setHandler(int handler);

    // Calls the target's callback with the sender, or with the observer's own object when the
    // sender is null; nothing without a target or callback.
    void performSelector(SGObject* sender);

private:
    SGObject* m_target;
    SGNotificationCallback m_selector;
    std::string m_name;
    SGObject* m_object;
    int m_handler = 0;
};

} // namespace engine2d
