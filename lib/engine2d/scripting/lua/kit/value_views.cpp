#include "scripting/lua/kit/value_views.h"

#include "scripting/lua/class_table_runtime.h"

#include <lua.hpp>
#include <tolua++.h>

namespace engine2d
{

namespace
{

// Registry table: view userdata -> the value it points into. Weak keys: an entry goes with its
// view, and holds the value only while the view lives.
constexpr const char* kValueViews = "engine2d_value_views";
// Registry table: value userdata -> the set of its views (a table with weak keys). Weak keys:
// it keeps neither the value nor its views alive.
constexpr const char* kViewsOfValue = "engine2d_views_of_value";

int absoluteIndex(lua_State* L, int index)
{
    return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
}

// Pushes the registry table of the name with weak keys, made on first use.
void pushWeakKeyedTable(lua_State* L, const char* name)
{
    lua_getfield(L, LUA_REGISTRYINDEX, name);
    if (lua_istable(L, -1))
    {
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, name);
}

// Adds the view at viewIndex to the set of views of the value at ownerIndex.
void addToViewsOf(lua_State* L, int ownerIndex, int viewIndex)
{
    pushWeakKeyedTable(L, kViewsOfValue);
    lua_pushvalue(L, ownerIndex);
    lua_rawget(L, -2);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_newtable(L);
        lua_pushliteral(L, "k");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_pushvalue(L, ownerIndex);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_pushvalue(L, viewIndex);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

// Whether the view at viewIndex points into the value at ownerIndex now: a view taken again
// from another value at the same address belongs to that one.
bool isViewOf(lua_State* L, int viewIndex, int ownerIndex)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kValueViews);
    bool isView = false;
    if (lua_istable(L, -1))
    {
        lua_pushvalue(L, viewIndex);
        lua_rawget(L, -2);
        isView = lua_rawequal(L, -1, ownerIndex) != 0;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return isView;
}

// The view at the index keeps no pointer and leaves its type's box, after its own views.
void forgetView(lua_State* L, int view)
{
    void** block = static_cast<void**>(lua_touserdata(L, view));
    if (*block == nullptr)
    {
        return;
    }
    forgetValueViews(L, view);
    pushUserdataBoxOf(L, view);
    if (lua_istable(L, -1))
    {
        lua_pushlightuserdata(L, *block);
        lua_rawget(L, -2);
        const bool isBoxed = lua_rawequal(L, -1, view) != 0;
        lua_pop(L, 1);
        if (isBoxed)
        {
            lua_pushlightuserdata(L, *block);
            lua_pushnil(L);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
    *block = nullptr;
}

} // namespace

void noteValueView(lua_State* L, int ownerIndex)
{
    if (lua_type(L, -1) != LUA_TUSERDATA || lua_type(L, ownerIndex) != LUA_TUSERDATA)
    {
        return;
    }
    const int owner = absoluteIndex(L, ownerIndex);
    const int view = lua_gettop(L);
    if (lua_rawequal(L, view, owner))
    {
        return;
    }
    pushWeakKeyedTable(L, kValueViews);
    lua_pushvalue(L, view);
    lua_pushvalue(L, owner);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    addToViewsOf(L, owner, view);
}

bool isValueView(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
    {
        return false;
    }
    const int view = absoluteIndex(L, index);
    lua_getfield(L, LUA_REGISTRYINDEX, kValueViews);
    bool isView = false;
    if (lua_istable(L, -1))
    {
        lua_pushvalue(L, view);
        lua_rawget(L, -2);
        isView = !lua_isnil(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return isView;
}

void refuseViewDelete(lua_State* L, int index)
{
    if (isValueView(L, index))
    {
        luaL_error(L,
                   "delete: the %s is a field of another value, which frees it (copy it to keep "
                   "a value of its own)",
                   tolua_typename(L, index));
    }
}

void forgetValueViews(lua_State* L, int ownerIndex)
{
    if (lua_type(L, ownerIndex) != LUA_TUSERDATA)
    {
        return;
    }
    const int owner = absoluteIndex(L, ownerIndex);
    lua_getfield(L, LUA_REGISTRYINDEX, kViewsOfValue);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return;
    }
    const int viewsOfValue = lua_gettop(L);
    lua_pushvalue(L, owner);
    lua_rawget(L, viewsOfValue);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 2);
        return;
    }
    // Out of the table first: the views' own views are looked up in it.
    lua_pushvalue(L, owner);
    lua_pushnil(L);
    lua_rawset(L, viewsOfValue);
    luaL_checkstack(L, 4, "forgetting the views of a value");
    const int views = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, views) != 0)
    {
        lua_pop(L, 1);
        const int view = lua_gettop(L);
        if (lua_type(L, view) == LUA_TUSERDATA && isViewOf(L, view, owner))
        {
            forgetView(L, view);
        }
        lua_settop(L, view);
    }
    lua_pop(L, 2);
}

} // namespace engine2d
