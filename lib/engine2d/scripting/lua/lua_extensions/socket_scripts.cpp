/*
 * Puts a C closure for each embedded script into package.preload, with a pointer to the script's
 * entry as its upvalue. Nothing is compiled until require calls the closure, which loads the text,
 * runs the chunk and passes its single result back to require.
 */
#include "scripting/lua/lua_extensions/socket_scripts.h"

#include "scripting/lua/native_call_guard.h"

#include <lua.hpp>

namespace engine2d
{

namespace
{

// require calls a loader with the module name; the script receives it as its argument.
int loadEmbeddedScript(lua_State* L)
{
    const auto* script = static_cast<const EmbeddedScript*>(lua_touserdata(L, lua_upvalueindex(1)));
    const char* text = reinterpret_cast<const char*>(script->text);
    if (luaL_loadbuffer(L, text, script->length, script->chunkName) != 0)
    {
        // luaL_loadbuffer has left its message on top of the stack, so it is raised as it stands.
        return lua_error(L);
    }
    lua_pushstring(L, script->moduleName);
    const ScriptCallNesting nesting;
    lua_call(L, 1, 1);
    return 1;
}

} // namespace

void preloadSocketScripts(lua_State* L)
{
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    for (size_t i = 0; i < kSocketScriptCount; ++i)
    {
        lua_pushlightuserdata(L, const_cast<EmbeddedScript*>(&kSocketScripts[i]));
        lua_pushcclosure(L, guarded<loadEmbeddedScript>, 1);
        lua_setfield(L, -2, kSocketScripts[i].moduleName);
    }
    lua_pop(L, 2);
}

} // namespace engine2d
