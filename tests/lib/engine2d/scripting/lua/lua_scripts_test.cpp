// Runs the <topic>_test.lua scripts in the real script host.
#include "LuaHostTest.h"
#include "LuaScriptRunner.h"

#include <gtest/gtest.h>

namespace
{

class LuaScripts : public engine2d_test::LuaHostTest
{
protected:
    void expectScriptPasses(const std::string& fileName)
    {
        engine2d_test::LuaScriptRunner runner(stack);
        for (const std::string& failure : runner.runScript(fileName, bundle.path()))
        {
            ADD_FAILURE() << fileName << ": " << failure;
        }
    }
};

TEST_F(LuaScripts, Pack)
{
    expectScriptPasses("pack_test.lua");
}

TEST_F(LuaScripts, Extensions)
{
    expectScriptPasses("extensions_test.lua");
}

TEST_F(LuaScripts, Sqlite3)
{
    expectScriptPasses("sqlite3_test.lua");
}

TEST_F(LuaScripts, Sqlite3Functions)
{
    expectScriptPasses("sqlite3_functions_test.lua");
}

TEST_F(LuaScripts, Sqlite3Hooks)
{
    expectScriptPasses("sqlite3_hooks_test.lua");
}

TEST_F(LuaScripts, Host)
{
    expectScriptPasses("host_test.lua");
}

} // namespace
