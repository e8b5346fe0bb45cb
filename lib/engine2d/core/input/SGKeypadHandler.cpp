#include "core/input/SGKeypadHandler.h"

#include "core/input/SGKeypadDelegate.h"
#include "core/platform/SGLog.h"

namespace engine2d
{

SGKeypadHandler::~SGKeypadHandler()
{
    if (m_delegateObject != nullptr)
    {
        m_delegateObject->release();
    }
}

SGKeypadHandler* SGKeypadHandler::handlerWithDelegate(SGKeypadDelegate* delegate)
{
    auto* handler = new SGKeypadHandler();
    if (!handler->initWithDelegate(delegate))
    {
        handler->release();
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool SGKeypadHandler::initWithDelegate(SGKeypadDelegate* delegate)
{
    SGObject* object = dynamic_cast<SGObject*>(delegate);
    if (object == nullptr)
    {
        SGLogFormat("keypad handler: delegate %p is null or not an engine object", delegate);
        return false;
    }
    object->retain();
    if (m_delegateObject != nullptr)
    {
        m_delegateObject->release();
    }
    m_delegate = delegate;
    m_delegateObject = object;
    return true;
}

SGKeypadDelegate* SGKeypadHandler::getDelegate() const
{
    return m_delegate;
}

} // namespace engine2d
