#pragma once

#include <string>
#include <vector>

struct lua_State;

namespace engine2d
{
class SGLuaStack;
}

namespace engine2d_test
{

// Runs <topic>_test.lua scripts headless in the real script host: a Lua stack set up as the
// program sets it up (standard libraries, modules, print, preloaded extensions, searcher).
// The helper script lua_test_helper.lua gives the scripts test(name, fn) to declare cases and
// the expect_* assertions; each case runs protected with a traceback. TEST_TEMP_DIR names a
// scratch folder, without a trailing "/", for the script to write in.
class LuaScriptRunner
{
public:
    // Runs in the given stack, which it retains.
    explicit LuaScriptRunner(engine2d::SGLuaStack* stack);
    ~LuaScriptRunner();
    LuaScriptRunner(const LuaScriptRunner&) = delete;
    LuaScriptRunner& operator=(const LuaScriptRunner&) = delete;

    // The helper script, for tests that copy it into a bundle for a program to require.
    static std::string helperPath();

    // Runs every case of the script at the path and reports each failed case as a test
    // failure, or one for a script that does not load or declares no case.
    void expectScriptPasses(const std::string& scriptPath, const std::string& tempDir);

private:
    // One message per failed case.
    std::vector<std::string> runScript(const std::string& scriptPath, const std::string& tempDir);
    bool runFile(const std::string& path, std::vector<std::string>& failures);

    engine2d::SGLuaStack* m_stack;
    lua_State* m_state;
};

} // namespace engine2d_test
