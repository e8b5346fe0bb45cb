/*
 * Keeps a script handler id and releases it through the script engine holder when the object is
 * destroyed.
 */
#include "core/script/SGScriptListenerHandle.h"

#include "core/base/SGScriptEngineHolder.h"

namespace engine2d
{

SGScriptListenerHandle::SGScriptListenerHandle(int handler) : m_handler(handler)
{
}

SGScriptListenerHandle::~SGScriptListenerHandle()
{
    releaseScriptHandler(m_handler);
}

int SGScriptListenerHandle::getHandler() const
{
    return m_handler;
}

} // namespace engine2d
