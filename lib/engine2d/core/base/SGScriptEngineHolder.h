#pragma once

#include "core/base/SGScriptEngineProtocol.h"

namespace engine2d
{

// Process-wide holder of the active script engine, which it owns. Created on first use and
// never destroyed. Main thread only.
class SGScriptEngineHolder
{
public:
    static SGScriptEngineHolder* sharedHolder();

    // Deletes the engine held so far and holds the given one. Null clears the holder, which is
    // how test fixtures reset it. Setting the engine already held changes nothing.
    void setScriptEngine(SGScriptEngineProtocol* engine);

    // The active engine, or null when none is set.
    SGScriptEngineProtocol* getScriptEngine() const;

private:
    SGScriptEngineHolder() = default;

    SGScriptEngineProtocol* m_scriptEngine = nullptr;
};

// Lets the active engine forget a script handler id an object held; ids of 0 or below, and
// calls while no engine is set, change nothing.
void releaseScriptHandler(int handler);

} // namespace engine2d
