#include "bindings/engine2d/user_default_lua.h"

#include "core/user_default/SGUserDefault.h"
#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/native_call_guard.h"

#include <lua.hpp>
#include <tolua++.h>

namespace engine2d
{

namespace
{

constexpr const char* kPurge = "purgeSharedUserDefault";

// Upvalue: the generated purge, which checks the arguments.
int purgeSharedUserDefault(lua_State* L)
{
    void* shared = SGUserDefault::sharedUserDefault();
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    {
        const ScriptCallNesting nesting;
        lua_call(L, lua_gettop(L) - 1, 0);
    }
    // Found in the type's box by its address alone: the freed object is not read.
    tolua_pushusertype(L, shared, "SGUserDefault");
    forgetBoundValue(L, -1);
    lua_pop(L, 1);
    return 0;
}

} // namespace

int registerUserDefaultAdditions(lua_State* L)
{
    luaL_getmetatable(L, "SGUserDefault");
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, kPurge);
        lua_rawget(L, -2);
        if (lua_tocfunction(L, -1) != guarded<purgeSharedUserDefault>)
        {
            lua_pushcclosure(L, guarded<purgeSharedUserDefault>, 1);
            lua_pushstring(L, kPurge);
            lua_insert(L, -2);
            lua_rawset(L, -3);
        }
        else
        {
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    return 0;
}

} // namespace engine2d
