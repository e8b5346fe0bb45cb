#include "scripting/lua/lua_exception_border.h"

#include <lua.hpp>
#include <luajit.h>

#include <cstdio>
#include <exception>

namespace engine2d
{

namespace
{

// The name the running C function was called by, or "?".
const char* calledName(lua_State* L)
{
    lua_Debug frame;
    if (lua_getstack(L, 0, &frame) != 0 && lua_getinfo(L, "n", &frame) != 0 &&
        frame.name != nullptr)
    {
        return frame.name;
    }
    return "?";
}

int callInsideBorder(lua_State* L, lua_CFunction function)
{
    char reason[512];
    try
    {
        return function(L);
    }
    catch (const std::exception& error)
    {
        std::snprintf(reason, sizeof reason, "%s", error.what());
    }
    return luaL_error(L, "error in function '%s': %s", calledName(L), reason);
}

} // namespace

void installExceptionBorder(lua_State* L)
{
    lua_pushlightuserdata(L, reinterpret_cast<void*>(&callInsideBorder));
    luaJIT_setmode(L, -1, LUAJIT_MODE_WRAPCFUNC | LUAJIT_MODE_ON);
    lua_pop(L, 1);
}

} // namespace engine2d
