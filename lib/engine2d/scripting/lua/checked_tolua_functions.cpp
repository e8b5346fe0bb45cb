#include "scripting/lua/checked_tolua_functions.h"

#include "scripting/lua/kit/argument_errors.h"
#include "scripting/lua/kit/inline_values.h"
#include "scripting/lua/kit/script_references.h"
#include "scripting/lua/kit/value_views.h"
#include "scripting/lua/native_call_guard.h"
#include "scripting/lua/tagged_userdata.h"

#include <lua.hpp>

namespace engine2d
{

namespace
{

// A full userdata large enough to hold the object pointer every bound value starts with, whose
// metatable is a bound class's: another library's userdata (a database, a file) holds
// something else in its first word, which a collector must never free.
bool isBoundValue(lua_State* L, int index)
{
    return lua_type(L, index) == LUA_TUSERDATA && lua_objlen(L, index) >= sizeof(void*) &&
           boundClassName(L, index) != nullptr;
}

// Calls the stock function (upvalue 1) with the arguments as they are now, returning its
// results.
int callStock(lua_State* L)
{
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

// tolua.type(value), tolua.getpeer(object): one value, nil when none is given.
int oneValue(lua_State* L)
{
    lua_settop(L, 1);
    return callStock(L);
}

// tolua.inherit(table, object): the table stands for the object from then on.
int inherit(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    return callStock(L);
}

// tolua.takeownership(object): the script's collection frees the object from then on. A value
// held inside its userdata is the collection's already; a field of another value is that
// value's.
int takeOwnership(lua_State* L)
{
    lua_settop(L, 1);
    if (!isBoundValue(L, 1) || userdataTag(L, 1) != nullptr || isInlineValue(L, 1) ||
        isValueView(L, 1) ||
        *static_cast<void**>(lua_touserdata(L, 1)) == nullptr)
    {
        lua_pushboolean(L, 0);
        return 1;
    }
    return callStock(L);
}

// tolua.releaseownership(object): the script's collection no longer frees the object. The
// reference of an engine object made with new_local, which its collection would have given up,
// becomes one the script took and gives up with release. A value held inside its userdata
// cannot outlive it and stays the collection's; a field of another value is that value's.
int releaseOwnership(lua_State* L)
{
    lua_settop(L, 1);
    if (!isBoundValue(L, 1) || isInlineValue(L, 1) || isValueView(L, 1) ||
        *static_cast<void**>(lua_touserdata(L, 1)) == nullptr)
    {
        lua_pushboolean(L, 0);
        return 1;
    }
    void* value = *static_cast<void**>(lua_touserdata(L, 1));
    const bool isEngineObject = userdataTag(L, 1) != nullptr;
    const int results = callStock(L);
    if (isEngineObject && lua_toboolean(L, -1))
    {
        noteScriptReference(L, static_cast<SGObject*>(value));
    }
    return results;
}

struct CheckedFunction
{
    const char* name;
    lua_CFunction check;
};

constexpr CheckedFunction kCheckedFunctions[] = {
    {"type", oneValue},
    {"getpeer", oneValue},
    {"inherit", inherit},
    {"takeownership", takeOwnership},
    {"releaseownership", releaseOwnership},
};

} // namespace

void openCheckedToluaFunctions(lua_State* L)
{
    lua_pushstring(L, "tolua");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return;
    }
    const int tolua = lua_gettop(L);
    for (const CheckedFunction& function : kCheckedFunctions)
    {
        lua_pushstring(L, function.name);
        lua_pushstring(L, function.name);
        lua_rawget(L, tolua);
        if (!lua_isfunction(L, -1))
        {
            lua_pop(L, 2);
            continue;
        }
        pushGuardedFunction(L, function.check, 1, function.name);
        lua_rawset(L, tolua);
    }
    lua_pop(L, 1);
}

} // namespace engine2d
