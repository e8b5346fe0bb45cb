#pragma once

#include <string>
#include <vector>

struct lua_State;

namespace engine2d_test
{

// Runs <topic>_test.lua scripts headless over a fresh Lua state with the standard libraries
// and the preloaded extensions. The helper script beside them gives the scripts test(name,
// fn) to declare cases and the expect_* assertions; each case runs protected with a
// traceback. TEST_TEMP_DIR names a scratch folder removed after the run.
class LuaScriptRunner
{
public:
    LuaScriptRunner();
    ~LuaScriptRunner();
    LuaScriptRunner(const LuaScriptRunner&) = delete;
    LuaScriptRunner& operator=(const LuaScriptRunner&) = delete;

    lua_State* state() const
    {
        return m_state;
    }

    // Runs every case of the script (a file name beside the tests) and returns one message
    // per failed case, or one for a script that does not load or declares no case.
    std::vector<std::string> runScript(const std::string& fileName, const std::string& tempDir);

private:
    bool runFile(const std::string& path, std::vector<std::string>& failures);

    lua_State* m_state;
};

} // namespace engine2d_test
