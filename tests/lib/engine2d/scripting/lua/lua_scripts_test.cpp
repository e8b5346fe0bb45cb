// Runs the <topic>_test.lua scripts in the real script host.
#include "support/lua/LuaHostTest.h"

#include <gtest/gtest.h>

namespace
{

using LuaScripts = engine2d_test::LuaHostTest;

// The macro must be a string literal, since the slash is joined to it at compile time, and a
// script name can then follow directly.
const std::string kScriptDir = ENGINE2D_LUA_TEST_DIR "/";

// One test per script gives each a fresh fixture object and lets a failure name its topic.
TEST_F(LuaScripts, Pack)
{
    expectScriptPasses(kScriptDir + "pack_test.lua");
}

TEST_F(LuaScripts, Extensions)
{
    expectScriptPasses(kScriptDir + "extensions_test.lua");
}

TEST_F(LuaScripts, Sqlite3)
{
    expectScriptPasses(kScriptDir + "sqlite3_test.lua");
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
    expectScriptPasses(kScriptDir + "host_test.lua");
}

} // namespace
