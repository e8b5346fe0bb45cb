#include "scripting/lua/lua_extensions/lua_extensions.h"

#include "core/log/SGLog.h"
#include "scripting/lua/kit/script_functions.h"
#include "scripting/lua/lua_extensions/checked_module_methods.h"
#include "scripting/lua/lua_extensions/pack_lua.h"
#include "scripting/lua/lua_extensions/socket_scripts.h"
#include "scripting/lua/lua_extensions/sqlite3_lua.h"

#include <lua.hpp>

// The open functions of the modules linked from Debian's Lua 5.1 archives. Their own headers
// sit beside the reference Lua 5.1 headers, which must not shadow LuaJIT's, so they are
// declared here.
extern "C"
{
int luaopen_cjson(lua_State* L);
int luaopen_zlib(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
int luaopen_lfs(lua_State* L);
}

namespace engine2d
{

namespace
{

struct PreloadedModule
{
    const char* name;
    lua_CFunction open;
    // Our own modules check their arguments; Debian's get their methods checked on opening.
    bool isOwn;
};

const PreloadedModule kNativeModules[] = {
    {"cjson", luaopen_cjson, false},
    {"zlib", luaopen_zlib, false},
    {"pack", openPackModule, true},
    {"socket.core", luaopen_socket_core, false},
    {"mime.core", luaopen_mime_core, false},
    {"lfs", luaopen_lfs, false},
    {"lsqlite3", openSqlite3Module, true},
};

} // namespace

bool preloadLuaExtensions(lua_State* L)
{
    lua_getglobal(L, "package");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        SGLogError("lua extensions: no package library in the state, nothing preloaded");
        return false;
    }
    lua_getfield(L, -1, "preload");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 2);
        SGLogError("lua extensions: package.preload is not a table, nothing preloaded");
        return false;
    }
    // Stored through lua_setfield, not raw: a preload table may watch its stores.
    for (const PreloadedModule& module : kNativeModules)
    {
        if (module.isOwn)
        {
            pushScriptFunction(L, {module.name, module.open}, FunctionNaming::kPlain);
        }
        else
        {
            pushCheckedModuleLoader(L, module.open);
        }
        lua_setfield(L, -2, module.name);
    }
    lua_pop(L, 2);
    preloadSocketScripts(L);
    return true;
}

int openLuaExtensions(lua_State* L)
{
    preloadLuaExtensions(L);
    return 0;
}

} // namespace engine2d
