/*
 * Forwards the four phases of a contact to one script function, which tells them apart by the
 * phase name, and turns its integer result into the accept or reject answer that begin and
 * pre-solve need.
 */
#include "extension/physics/SGPhysicsCollisionProxy.h"

#include "core/base/SGScriptEngineHolder.h"
#include "core/base/SGScriptEngineProtocol.h"
#include "extension/physics/SGPhysicsCollisionEvent.h"

namespace engine2d
{

namespace
{

SGScriptEngineProtocol* scriptEngine()
{
    return SGScriptEngineHolder::sharedHolder()->getScriptEngine();
}

} // namespace

SGPhysicsCollisionProxy* SGPhysicsCollisionProxy::create(SGPhysicsWorld* world, int handler,
                                                         int32_t typeA, int32_t typeB)
{
    SGPhysicsCollisionProxy* proxy = new SGPhysicsCollisionProxy(world, handler, typeA, typeB);
    proxy->autorelease();
    return proxy;
}

SGPhysicsCollisionProxy::~SGPhysicsCollisionProxy()
{
    // The proxy owns its handler id: passing the same id to two proxies would release it twice.
    releaseScriptHandler(m_handler);
}

int SGPhysicsCollisionProxy::callScript(const char* phase, SGPhysicsCollisionEvent* event)
{
    SGScriptEngineProtocol* engine = scriptEngine();
    // Without a script engine or a handler the result is 0, so begin and pre-solve answer false,
    // unlike the base class, which accepts by default.
    if (engine == nullptr || m_handler == 0)
    {
        return 0;
    }
    return engine->handleGenericEvent(m_handler, phase, event,
                                      "SGPhysicsCollisionEvent");
}

bool SGPhysicsCollisionProxy::collisionBegin(SGPhysicsCollisionEvent* event)
{
    // Any nonzero script result accepts the contact; 0 rejects it.
    return callScript("begin", event) != 0;
}

bool SGPhysicsCollisionProxy::collisionPreSolve(SGPhysicsCollisionEvent* event)
{
    return callScript("preSolve", event) != 0;
}

void SGPhysicsCollisionProxy::collisionPostSolve(SGPhysicsCollisionEvent* event)
{
    // The script's result is dropped, because this phase has no answer to give.
    callScript("postSolve", event);
}

void SGPhysicsCollisionProxy::collisionSeparate(SGPhysicsCollisionEvent* event)
{
    callScript("separate", event);
}

} // namespace engine2d
