/*
 * Runs the helper script and then a test script in one Lua state, calls the global run_tests and
 * turns each message it returns into a gtest failure. The helper goes first because the test
 * script calls its functions while loading. Errors and normal ends alike clear the Lua stack,
 * including what a caller had left on it.
 */
#include "support/lua/LuaScriptRunner.h"

#include "scripting/lua/SGLuaStack.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>

namespace engine2d_test
{

LuaScriptRunner::LuaScriptRunner(engine2d::SGLuaStack* stack) : m_stack(stack)
{
    // This reference keeps the stack object alive while m_state, taken from it, is in use; the
    // destructor gives it back.
    m_stack->retain();
    m_state = m_stack->getLuaState();
}

LuaScriptRunner::~LuaScriptRunner()
{
    m_stack->release();
}

std::string LuaScriptRunner::helperPath()
{
    return ENGINE2D_LUA_TEST_HELPER;
}

void LuaScriptRunner::expectScriptPasses(const std::string& scriptPath, const std::string& tempDir)
{
    const std::string fileName = std::filesystem::path(scriptPath).filename().string();
    for (const std::string& failure : runScript(scriptPath, tempDir))
    {
        ADD_FAILURE() << fileName << ": " << failure;
    }
}

bool LuaScriptRunner::runFile(const std::string& path, std::vector<std::string>& failures)
{
    // A failed load skips the call, and either failure leaves its message on top of the stack.
    if (luaL_loadfile(m_state, path.c_str()) != 0 || lua_pcall(m_state, 0, 0, 0) != 0)
    {
        failures.push_back(lua_tostring(m_state, -1));
        lua_settop(m_state, 0);
        return false;
    }
    return true;
}

std::vector<std::string> LuaScriptRunner::runScript(const std::string& scriptPath,
                                                    const std::string& tempDir)
{
    std::vector<std::string> failures;
    std::string folder = tempDir;
    // The size check keeps a lone "/" whole, while "/tmp/x/" becomes "/tmp/x".
    if (folder.size() > 1 && folder.back() == '/')
    {
        folder.pop_back();
    }
    lua_pushstring(m_state, folder.c_str());
    lua_setglobal(m_state, "TEST_TEMP_DIR");
    if (!runFile(helperPath(), failures) || !runFile(scriptPath, failures))
    {
        return failures;
    }
    // run_tests() returns the number of cases and an array of failure messages.
    lua_getglobal(m_state, "run_tests");
    if (lua_pcall(m_state, 0, 2, 0) != 0)
    {
        failures.push_back(lua_tostring(m_state, -1));
        lua_settop(m_state, 0);
        return failures;
    }
    // The case count lies at -2, below the array of messages at -1. Without this check an empty
    // script would pass.
    if (lua_tointeger(m_state, -2) == 0)
    {
        failures.push_back("declares no test case");
    }
    const int count = static_cast<int>(lua_objlen(m_state, -1));
    for (int i = 1; i <= count; ++i)
    {
        lua_rawgeti(m_state, -1, i);
        failures.push_back(lua_tostring(m_state, -1));
        lua_pop(m_state, 1);
    }
    lua_settop(m_state, 0);
    return failures;
}

} // namespace engine2d_test
