#include "core/touch/SGTouchHandler.h"

#include "core/platform/SGLog.h"
#include "core/touch/SGTouchDelegate.h"

namespace engine2d
{

SGTouchHandler::~SGTouchHandler()
{
    if (m_delegateObject != nullptr)
    {
        m_delegateObject->release();
    }
}

bool SGTouchHandler::initWithDelegate(SGTouchDelegate* delegate, int priority)
{
    SGObject* object = dynamic_cast<SGObject*>(delegate);
    if (object == nullptr)
    {
        SGLogFormat("touch handler: delegate %p is null or not an engine object", delegate);
        return false;
    }
    object->retain();
    if (m_delegateObject != nullptr)
    {
        m_delegateObject->release();
    }
    m_delegate = delegate;
    m_delegateObject = object;
    m_priority = priority;
    m_enabledSelectors = 0;
    return true;
}

SGTouchDelegate* SGTouchHandler::getDelegate() const
{
    return m_delegate;
}

int SGTouchHandler::getPriority() const
{
    return m_priority;
}

void SGTouchHandler::setPriority(int priority)
{
    m_priority = priority;
}

int SGTouchHandler::getEnabledSelectors() const
{
    return m_enabledSelectors;
}

void SGTouchHandler::setEnabledSelectors(int selectors)
{
    m_enabledSelectors = selectors;
}

} // namespace engine2d
