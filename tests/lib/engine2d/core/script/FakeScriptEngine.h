#pragma once

#include "core/script/SGScriptEngineProtocol.h"

#include <vector>

namespace engine2d::test
{

// What a FakeScriptEngine was told; owned by the test so it outlives the engine.
struct ScriptEngineLog
{
    std::vector<const SGObject*> removedObjects;
    bool isDeleted = false;
};

// A script engine that only records the calls it gets.
class FakeScriptEngine : public SGScriptEngineProtocol
{
public:
    FakeScriptEngine(ScriptEngineLog& log, int scriptType = kScriptTypeLua)
        : m_log(log), m_scriptType(scriptType)
    {
    }

    ~FakeScriptEngine() override
    {
        m_log.isDeleted = true;
    }

    void removeScriptObject(SGObject* object) override
    {
        m_log.removedObjects.push_back(object);
    }

    int getScriptType() override
    {
        return m_scriptType;
    }

private:
    ScriptEngineLog& m_log;
    int m_scriptType;
};

} // namespace engine2d::test
