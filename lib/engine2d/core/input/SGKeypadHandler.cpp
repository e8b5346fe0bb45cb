/*
 * Wraps a delegate in a reference-counted object, so the dispatcher can keep it in a list of
 * retained handlers. Creation and initialisation are separate steps.
 */
#include "core/input/SGKeypadHandler.h"

#include "core/input/SGKeypadDelegate.h"
#include "core/log/SGLog.h"

namespace engine2d
{

SGKeypadHandler* SGKeypadHandler::handlerWithDelegate(SGKeypadDelegate* delegate)
{
    auto* handler = new SGKeypadHandler();
    if (!handler->initWithDelegate(delegate))
    {
        // Initialisation failed, so the reference from new is given up here; otherwise the handler
        // would leak.
        handler->release();
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool SGKeypadHandler::initWithDelegate(SGKeypadDelegate* delegate)
{
    if (!m_delegate.reset(delegate))
    {
        SGLogError("keypad handler: delegate %p is null or not an engine object", delegate);
        return false;
    }
    return true;
}

SGKeypadDelegate* SGKeypadHandler::getDelegate() const
{
    return m_delegate.get();
}

} // namespace engine2d
