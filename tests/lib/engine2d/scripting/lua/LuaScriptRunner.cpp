/*
 * Loads a helper chunk and then a test script into one Lua state, and calls the global run_tests
 * to get a case count and a list of messages. Load errors, run errors and failed cases flow into
 * one vector of strings, which is empty only when nothing failed. The state lives as long as the
 * runner, so globals set by one script are still there for the next.
 */
#include "LuaScriptRunner.h"

#include "scripting/lua/lua_extensions/lua_extensions.h"

#include <lua.hpp>

namespace engine2d_test
{

namespace
{

const std::string kTestDir = ENGINE2D_LUA_TEST_DIR;

} // namespace

LuaScriptRunner::LuaScriptRunner() : m_state(luaL_newstate())
{
    luaL_openlibs(m_state);
    engine2d::preloadLuaExtensions(m_state);
}

LuaScriptRunner::~LuaScriptRunner()
{
    lua_close(m_state);
}

bool LuaScriptRunner::runFile(const std::string& path, std::vector<std::string>& failures)
{
    // Either step that fails leaves its message on top of the stack, so one read at -1 serves
    // both.
    if (luaL_loadfile(m_state, path.c_str()) != 0 || lua_pcall(m_state, 0, 0, 0) != 0)
    {
        failures.push_back(lua_tostring(m_state, -1));
        lua_settop(m_state, 0);
        return false;
    }
    return true;
}

std::vector<std::string> LuaScriptRunner::runScript(const std::string& fileName,
                                                    const std::string& tempDir)
{
    std::vector<std::string> failures;
    lua_pushstring(m_state, tempDir.c_str());
    lua_setglobal(m_state, "TEST_TEMP_DIR");
    if (!runFile(kTestDir + "/lua_test_helper.lua", failures) ||
        !runFile(kTestDir + "/" + fileName, failures))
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
    // The call asked for exactly two results, so the count is at -2 and the array at -1.
    if (lua_tointeger(m_state, -2) == 0)
    {
        failures.push_back(fileName + " declares no test case");
    }
    const int count = static_cast<int>(lua_objlen(m_state, -1));
    for (int i = 1; i <= count; ++i)
    {
        lua_rawgeti(m_state, -1, i);
        failures.push_back(lua_tostring(m_state, -1));
        // Popping the message brings the array back to -1 for the next lua_rawgeti.
        lua_pop(m_state, 1);
    }
    lua_settop(m_state, 0);
    return failures;
}

} // namespace engine2d_test
