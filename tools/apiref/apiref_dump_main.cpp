// apiref_dump WALKER OUTPUT: makes a Lua stack as the game client does, opening its script
// modules one at a time, and writes as Lua data what the host and each module add to the
// state (live_names.lua, the WALKER, says how names are read). The script reference is
// generated from this file.

#include "core/base/SGAutoreleasePoolManager.h"
#include "launch/script_modules.h"
#include "launch/startup_script.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/script_modules.h"

#include <lua.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

std::string walkerPath;

// The walker's table of a bare state (the standard libraries alone), as Lua source.
std::string standardNames;

// Kept in the registry of the stack under this key's address: {live, standard, snapshots}.
const char kDumpKey = 0;

constexpr const char* kStandardChunk =
    "local live = ...\n"
    "return live.serialize(live.standard())\n";

// Each snapshot holds the globals and the package.preload names at that point.
constexpr const char* kSnapshotChunk =
    "local dump = ...\n"
    "local preloads = {}\n"
    "for key in next, package.preload do preloads[key] = true end\n"
    "dump.snapshots[#dump.snapshots + 1] =\n"
    "    {globals = dump.live.globals(dump.standard), preloads = preloads}\n";

// Module i owns what snapshot i + 1 has and snapshot i lacks or held another function; the host owns what the bare
// state lacks at the first snapshot and what the launch adds after the last module. Each preload's
// members go with the module that added the preload.
constexpr const char* kWriteChunk =
    "local dump, names, output, skip = ...\n"
    "local snapshots, live = dump.snapshots, dump.live\n"
    "local last = #snapshots\n"
    "local contents = live.preloads(dump.standard, skip)\n"
    "local modules = {}\n"
    "local function newIn(after, before, field)\n"
    "    local added = {}\n"
    "    for name, entry in next, after[field] do\n"
    "        local earlier = before and before[field][name]\n"
    "        if not earlier or type(earlier) == 'table' and earlier.id ~= entry.id then\n"
    "            added[name] = entry\n"
    "        end\n"
    "    end\n"
    "    return added\n"
    "end\n"
    "local function addPreloadMembers(module)\n"
    "    for name, entry in next, contents do\n"
    "        local owner = name:match('^(.-)%.[^.]+$')\n"
    "        if owner and module.preloads[owner] then module.preloads[name] = entry end\n"
    "    end\n"
    "end\n"
    "for i = 1, last - 2 do\n"
    "    local module = {name = names[i], globals = newIn(snapshots[i + 1], snapshots[i], 'globals'),\n"
    "                    preloads = {}}\n"
    "    for key in next, newIn(snapshots[i + 1], snapshots[i], 'preloads') do\n"
    "        module.preloads[key] = contents[key] or {kind = 'preload'}\n"
    "    end\n"
    "    addPreloadMembers(module)\n"
    "    modules[#modules + 1] = module\n"
    "end\n"
    "local host = {name = 'script host', globals = newIn(snapshots[1], nil, 'globals'), preloads = {}}\n"
    "for name, entry in next, newIn(snapshots[last], snapshots[last - 1], 'globals') do\n"
    "    host.globals[name] = entry\n"
    "end\n"
    "table.insert(modules, 1, host)\n"
    "local file = assert(io.open(output, 'w'))\n"
    "file:write('-- What the script host and each script module register, in opening order.\\n')\n"
    "file:write('return ', live.serialize({standard = dump.standard, modules = modules}), '\\n')\n"
    "file:close()\n";

bool runChunk(lua_State* L, const char* chunk, int argumentCount, int resultCount)
{
    if (luaL_loadstring(L, chunk) != 0)
    {
        std::fprintf(stderr, "apiref_dump: %s\n", lua_tostring(L, -1));
        return false;
    }
    lua_insert(L, -argumentCount - 1);
    if (lua_pcall(L, argumentCount, resultCount, 0) != 0)
    {
        std::fprintf(stderr, "apiref_dump: %s\n", lua_tostring(L, -1));
        return false;
    }
    return true;
}

// Pushes the walker's table.
bool pushWalker(lua_State* L)
{
    if (luaL_dofile(L, walkerPath.c_str()) != 0)
    {
        std::fprintf(stderr, "apiref_dump: %s\n", lua_tostring(L, -1));
        return false;
    }
    return true;
}

bool readStandardNames()
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const bool isRead = pushWalker(L) && runChunk(L, kStandardChunk, 1, 1);
    if (isRead)
    {
        standardNames = lua_tostring(L, -1);
    }
    lua_close(L);
    return isRead;
}

// Pushes the dump's registry table, making it on the first call.
void pushDump(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kDumpKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    if (!pushWalker(L))
    {
        lua_error(L);
    }
    lua_setfield(L, -2, "live");
    const std::string source = "return " + standardNames;
    if (luaL_loadstring(L, source.c_str()) != 0)
    {
        lua_error(L);
    }
    lua_call(L, 0, 1);
    lua_setfield(L, -2, "standard");
    lua_newtable(L);
    lua_setfield(L, -2, "snapshots");
    lua_pushlightuserdata(L, const_cast<char*>(&kDumpKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Opened between the modules as a module of its own: records what the state holds so far.
int takeSnapshot(lua_State* L)
{
    pushDump(L);
    if (!runChunk(L, kSnapshotChunk, 1, 0))
    {
        return luaL_error(L, "the snapshot failed");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: apiref_dump WALKER OUTPUT\n");
        return 2;
    }
    walkerPath = argv[1];
    if (!readStandardNames())
    {
        return 1;
    }
    std::vector<engine2d::ScriptModule> modules;
    std::vector<std::string> names;
    modules.push_back({"snapshot", takeSnapshot, true});
    for (const engine2d::ScriptModule& module : app::gameClientScriptModules())
    {
        modules.push_back(module);
        modules.push_back({"snapshot", takeSnapshot, true});
        names.push_back(module.name);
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
    lua_settop(L, 0);
    bool isWritten = lua_cpcall(L, takeSnapshot, nullptr) == 0;
    pushDump(L);
    lua_createtable(L, static_cast<int>(names.size()), 0);
    for (size_t i = 0; i < names.size(); ++i)
    {
        lua_pushstring(L, names[i].c_str());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    lua_pushstring(L, argv[2]);
    // Requiring these would do more than define names.
    lua_newtable(L);
    isWritten = isWritten && runChunk(L, kWriteChunk, 4, 0);
    stack->release();
    engine2d::setScriptModules({});
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
    return isWritten ? 0 : 1;
}
