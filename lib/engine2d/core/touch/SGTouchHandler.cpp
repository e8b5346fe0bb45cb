/*
 * Ties a retained delegate to its dispatch priority. Changing the priority here does not reorder
 * the dispatcher's lists; its own setPriority does that.
 */
#include "core/touch/SGTouchHandler.h"

#include "core/log/SGLog.h"
#include "core/touch/SGTouchDelegate.h"

namespace engine2d
{

bool SGTouchHandler::initWithDelegate(SGTouchDelegate* delegate, int priority)
{
    // The delegate is checked first, so a refused one leaves the priority and selectors as they
    // were.
    if (!m_delegate.reset(delegate))
    {
        SGLogError("touch handler: delegate %p is null or not an engine object", delegate);
        return false;
    }
    m_priority = priority;
    m_enabledSelectors = 0;
    return true;
}

SGTouchDelegate* SGTouchHandler::getDelegate() const
{
    return m_delegate.get();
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
