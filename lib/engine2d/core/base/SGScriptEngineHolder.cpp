/*
 * Gives access to one process-wide script engine and forwards handler removals to it when an
 * engine is set.
 */
#include "core/base/SGScriptEngineHolder.h"

namespace engine2d
{

SGScriptEngineHolder* SGScriptEngineHolder::sharedHolder()
{
    // Never destroyed: objects released during process exit may still ask for the engine.
    static SGScriptEngineHolder* holder = new SGScriptEngineHolder();
    return holder;
}

void SGScriptEngineHolder::setScriptEngine(SGScriptEngineProtocol* engine)
{
    if (engine == m_scriptEngine)
    {
        return;
    }
    // The new engine is stored before the old one is deleted, so code run by the old engine's
    // destructor never gets the dying engine from this holder.
    SGScriptEngineProtocol* previous = m_scriptEngine;
    m_scriptEngine = engine;
    delete previous;
}

SGScriptEngineProtocol* SGScriptEngineHolder::getScriptEngine() const
{
    return m_scriptEngine;
}

void releaseScriptHandler(int handler)
{
    SGScriptEngineProtocol* engine = SGScriptEngineHolder::sharedHolder()->getScriptEngine();
    if (handler > 0 && engine != nullptr)
    {
        engine->removeScriptHandler(handler);
    }
}

} // namespace engine2d
