// Runs the <topic>_test.lua scripts of the preloaded extension modules.
#include "LuaScriptRunner.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace
{

void expectScriptPasses(const std::string& fileName)
{
    engine2d_test::ScratchFolder scratch;
    engine2d_test::LuaScriptRunner runner;
    for (const std::string& failure : runner.runScript(fileName, scratch.path()))
    {
        ADD_FAILURE() << fileName << ": " << failure;
    }
}

TEST(LuaScripts, Pack)
{
    expectScriptPasses("pack_test.lua");
}

TEST(LuaScripts, Extensions)
{
    expectScriptPasses("extensions_test.lua");
}

TEST(LuaScripts, Sqlite3)
{
    expectScriptPasses("sqlite3_test.lua");
}

} // namespace
