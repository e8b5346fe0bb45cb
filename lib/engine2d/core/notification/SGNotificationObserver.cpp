/*
 * Keeps one registration's data and makes its callback. The name and the sender filter are only
 * stored here: performSelector compares neither, so whoever delivers a notification has to match
 * both first.
 */
#include "core/notification/SGNotificationObserver.h"

#include "core/base/SGScriptEngineHolder.h"

namespace engine2d
{

// The name is copied, so the caller's buffer need not outlive the constructor.
SGNotificationObserver::SGNotificationObserver(SGObject* target, SGNotificationCallback selector,
                                               const char* name, SGObject* object)
    : m_target(target), m_selector(selector), m_name(name != nullptr ? name : ""), m_object(object)
{
}

SGNotificationObserver::~SGNotificationObserver()
{
    releaseScriptHandler(m_handler);
}

SGObject* SGNotificationObserver::getTarget() const
{
    return m_target;
}

SGNotificationCallback SGNotificationObserver::getSelector() const
{
    return m_selector;
}

const char* SGNotificationObserver::getName() const
{
    // Points into m_name, so the pointer is valid only while this observer lives.
    return m_name.c_str();
}

SGObject* SGNotificationObserver::getObject() const
{
    return m_object;
}

int SGNotificationObserver::getHandler() const
{
    return m_handler;
}

void SGNotificationObserver::setHandler(int handler)
{
    m_handler = handler;
}

void SGNotificationObserver::performSelector(SGObject* sender)
{
    if (m_target == nullptr || m_selector == nullptr)
    {
        return;
    }
    (m_target->*m_selector)(sender != nullptr ? sender : m_object);
}

} // namespace engine2d
