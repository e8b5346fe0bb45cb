// apiref_dump TOOL_DIR OUTPUT: makes a Lua stack as the game client does, opening its script
// modules one at a time, and writes as Lua data what the host and each module add to the
// state. live_names.lua in TOOL_DIR says how names are read, module_snapshots.lua what is
// written. The script reference is generated from the output.

#include "core/base/SGAutoreleasePoolManager.h"
#include "launch/script_modules.h"
#include "launch/startup_script.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/script_modules.h"
#include "toolcli/tool_command_line.h"

#include <lua.hpp>
#include <optional>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

std::string toolFolder;
std::string outputPath;
std::vector<std::string> moduleNames;

// What a bare state holds (the standard libraries alone), as Lua source.
std::string standardNames;

// The stack's registry keeps the snapshot steps under this key's address.
const char kStepsKey = 0;

bool reportFailure(lua_State* L)
{
    std::fprintf(stderr, "apiref_dump: %s\n", lua_tostring(L, -1));
    return false;
}

// Pushes what the tool's Lua file returns.
bool pushToolFile(lua_State* L, const char* name)
{
    const std::string path = toolFolder + "/" + name;
    return luaL_dofile(L, path.c_str()) == 0 || reportFailure(L);
}

bool readStandardNames()
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    bool isRead = pushToolFile(L, "live_names.lua");
    if (isRead)
    {
        lua_getfield(L, -1, "serialize");
        lua_getfield(L, -2, "standard");
        isRead = lua_pcall(L, 0, 1, 0) == 0 && lua_pcall(L, 1, 1, 0) == 0;
        if (isRead)
        {
            standardNames = lua_tostring(L, -1);
        }
        else
        {
            reportFailure(L);
        }
    }
    lua_close(L);
    return isRead;
}

// Pushes the snapshot steps of the stack, making them on the first call.
void pushSteps(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kStepsKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        return;
    }
    lua_pop(L, 1);
    const std::string standard = "return " + standardNames;
    if (!pushToolFile(L, "module_snapshots.lua") || !pushToolFile(L, "live_names.lua") ||
        luaL_loadstring(L, standard.c_str()) != 0)
    {
        lua_error(L);
    }
    lua_call(L, 0, 1);
    lua_call(L, 2, 1);
    lua_pushlightuserdata(L, const_cast<char*>(&kStepsKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Opened between the modules as a module of its own: records what the state holds so far,
// with the class tables made as the stack makes them after its last module.
int takeSnapshot(lua_State* L)
{
    engine2d::makeClassTables(L);
    pushSteps(L);
    lua_getfield(L, -1, "take");
    lua_call(L, 0, 0);
    return 0;
}

// Under lua_cpcall: the last snapshot, then the file.
int writeOutput(lua_State* L)
{
    takeSnapshot(L);
    lua_getfield(L, -1, "write");
    lua_createtable(L, static_cast<int>(moduleNames.size()), 0);
    for (size_t i = 0; i < moduleNames.size(); ++i)
    {
        lua_pushstring(L, moduleNames[i].c_str());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    lua_pushstring(L, outputPath.c_str());
    lua_call(L, 2, 0);
    return 0;
}

constexpr const char* kUsage = "usage: apiref_dump TOOL_DIR OUTPUT\n";

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage))
    {
        return *answer;
    }
    if (argc != 3)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    toolFolder = argv[1];
    outputPath = argv[2];
    if (!readStandardNames())
    {
        return 1;
    }
    std::vector<engine2d::ScriptModule> modules = {{"snapshot", takeSnapshot, true}};
    for (const engine2d::ScriptModule& module : app::gameClientScriptModules())
    {
        modules.push_back(module);
        modules.push_back({"snapshot", takeSnapshot, true});
        moduleNames.push_back(module.name);
    }
    engine2d::setScriptModules(modules);
    engine2d::SGLuaStack* stack = engine2d::SGLuaStack::create();
    if (stack == nullptr)
    {
        std::fprintf(stderr, "apiref_dump: the Lua stack cannot be made\n");
        return 1;
    }
    stack->retain();
    lua_State* L = stack->getLuaState();
    // What the launch sets before the first script runs.
    app::setStartupFileGlobal(L, "scripts/main.lua");
    const bool isWritten = lua_cpcall(L, writeOutput, nullptr) == 0 || reportFailure(L);
    stack->release();
    engine2d::setScriptModules({});
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
    return isWritten ? 0 : 1;
}
