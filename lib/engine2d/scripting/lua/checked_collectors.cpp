/*
 * Puts an ownership test between scripts and the native collectors. checkCollectors walks the
 * registry and hands each string-keyed table to checkCollectorOf, which swaps a C-function
 * collector for a closure holding the metatable and the old collector. When called,
 * checkedCollector compares that metatable with the owner on record for its argument, and runs the
 * old collector only on a match.
 */
#include "scripting/lua/checked_collectors.h"

#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/kit/inline_values.h"
#include "scripting/lua/native_call_guard.h"

#include <lua.hpp>

namespace engine2d
{

namespace
{

constexpr const char* kCollector = ".collector";

// Upvalues: the class's metatable, then the collector it had.
int checkedCollector(lua_State* L)
{
    void* object = nullptr;
    // The size test must precede the read, since a smaller block holds no whole pointer; object
    // then stays null and the value is refused.
    if (lua_type(L, 1) == LUA_TUSERDATA && lua_objlen(L, 1) >= sizeof(void*))
    {
        object = *static_cast<void**>(lua_touserdata(L, 1));
    }
    bool isOwned = false;
    const bool isInline = object != nullptr && isInlineValue(L, 1);
    if (isInline && lua_getmetatable(L, 1))
    {
        isOwned = lua_rawequal(L, -1, lua_upvalueindex(1)) != 0;
        lua_pop(L, 1);
    }
    else if (object != nullptr)
    {
        // An address without an entry yields nil, which never equals the metatable, so it counts
        // as not owned.
        lua_getfield(L, LUA_REGISTRYINDEX, "tolua_gc");
        if (lua_istable(L, -1))
        {
            lua_pushlightuserdata(L, object);
            lua_rawget(L, -2);
            isOwned = lua_rawequal(L, -1, lua_upvalueindex(1)) != 0;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    if (!isOwned)
    {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_rawget(L, LUA_REGISTRYINDEX);
        const char* className = lua_isstring(L, -1) ? lua_tostring(L, -1) : "?";
        return luaL_error(L, "bad argument #1 to '%s.collector' (%s owned by the script "
                             "expected, got %s)",
                          className, className,
                          object == nullptr && lua_type(L, 1) == LUA_TUSERDATA
                              ? "a collected value"
                              : luaL_typename(L, 1));
    }
    if (isInline)
    {
        // Its memory goes with the userdata.
        forgetInlineValue(L, 1);
        return 0;
    }
    lua_settop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(2));
    // Passes a copy, keeping the userdata at index 1 for forgetBoundValue, which needs the pointer
    // still in its block to find the entries to clear.
    lua_pushvalue(L, 1);
    {
        const ScriptCallNesting nesting;
        lua_call(L, 1, 0);
    }
    forgetBoundValue(L, 1);
    return 0;
}

constexpr lua_CFunction kCheckedCollector = guardedAtAnyDepth<checkedCollector>;

// Wraps the collector of the metatable at the index unless it is wrapped already.
void checkCollectorOf(lua_State* L, int metatable)
{
    lua_pushstring(L, kCollector);
    lua_rawget(L, metatable);
    // Closures over the same C function compare equal whatever their upvalues, so a repeated pass
    // adds no second layer.
    if (!lua_iscfunction(L, -1) || lua_tocfunction(L, -1) == kCheckedCollector)
    {
        lua_pop(L, 1);
        return;
    }
    lua_pushstring(L, kCollector);
    lua_pushvalue(L, metatable);
    lua_pushvalue(L, -3);
    lua_pushcclosure(L, kCheckedCollector, 2);
    lua_rawset(L, metatable);
    lua_pop(L, 1);
}

} // namespace

void checkCollectors(lua_State* L)
{
    const int top = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0)
    {
        if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1))
        {
            checkCollectorOf(L, lua_gettop(L));
        }
        lua_pop(L, 1);
    }
    lua_settop(L, top);
}

} // namespace engine2d
