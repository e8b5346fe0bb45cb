#include "scripting/lua/kit/value_views.h"

#include <lua.hpp>
#include <tolua++.h>

namespace engine2d
{

namespace
{

// Registry table: view userdata -> the value it points into. Weak keys: an entry goes with its
// view, and holds the value only while the view lives.
constexpr const char* kValueViews = "engine2d_value_views";

void pushViews(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kValueViews);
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
    lua_setfield(L, LUA_REGISTRYINDEX, kValueViews);
}

} // namespace

void noteValueView(lua_State* L, int ownerIndex)
{
    if (lua_type(L, -1) != LUA_TUSERDATA || lua_type(L, ownerIndex) != LUA_TUSERDATA)
    {
        return;
    }
    const int owner = ownerIndex > 0 ? ownerIndex : lua_gettop(L) + ownerIndex + 1;
    pushViews(L);
    lua_pushvalue(L, -2);
    lua_pushvalue(L, owner);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

bool isValueView(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
    {
        return false;
    }
    const int view = index > 0 ? index : lua_gettop(L) + index + 1;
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

} // namespace engine2d
