#pragma once

#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGObject.h"
#include "core/base/SGString.h"
#include "core/base/SGScriptEngineHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine2d::test
{

// Starts and ends every test with no pools and no script engine.
class BaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    }

    void TearDown() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    }
};

// An object that reports its destruction by name, and can run a hook while being destroyed.
class Probe : public SGObject
{
public:
    Probe(std::vector<std::string>& destroyed, std::string name)
        : m_destroyed(destroyed), m_name(std::move(name))
    {
    }

    ~Probe() override
    {
        m_destroyed.push_back(m_name);
        if (onDestroy)
        {
            onDestroy();
        }
    }

    std::function<void()> onDestroy;

private:
    std::vector<std::string>& m_destroyed;
    std::string m_name;
};

// The texts of an array of SGString, joined with spaces: "a b c".
inline std::string joinTexts(const SGArray* array)
{
    std::string text;
    for (SGObject* element : *array)
    {
        text += text.empty() ? "" : " ";
        text += static_cast<SGString*>(element)->getString();
    }
    return text;
}

} // namespace engine2d::test
