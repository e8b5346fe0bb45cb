#pragma once

#include <tolua++.h>

#include <cstdlib>

// Inline forms of the runtime's most frequent argument checks and reads, which the generated
// wrappers (the post-generation pass switches their calls) and ToluaArgs call in place of the
// runtime's own.
// Each answers the common case itself with the runtime's result and hands every other case,
// and so every error record, to the runtime's function.

namespace engine2d
{

inline int isNumberArgument(lua_State* L, int index, int def, tolua_Error* error)
{
    return lua_isnumber(L, index) ? 1 : tolua_isnumber(L, index, def, error);
}

inline int isNoObjectArgument(lua_State* L, int index, tolua_Error* error)
{
    return lua_gettop(L) < std::abs(index) ? 1 : tolua_isnoobj(L, index, error);
}

// True (with the error record) only for a nil value; a missing argument is not nil.
inline int isValueNilArgument(lua_State* L, int index, tolua_Error* error)
{
    return lua_type(L, index) != LUA_TNIL ? 0 : tolua_isvaluenil(L, index, error);
}

inline lua_Number numberArgument(lua_State* L, int index, lua_Number def)
{
    return lua_gettop(L) < std::abs(index) ? def : lua_tonumber(L, index);
}

// The object a bound userdata points at; null for a userdata that holds none.
inline void* usertypeArgument(lua_State* L, int index, void* def)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
    {
        return tolua_tousertype(L, index, def);
    }
    void* box = lua_touserdata(L, index);
    return box == nullptr ? nullptr : *static_cast<void**>(box);
}

} // namespace engine2d
