#pragma once

#include <tolua++.h>

#include <cstdlib>

// Inline forms of the runtime's most frequent argument checks and reads, and of its number and
// boolean pushes, which the generated wrappers (the generator hooks write their calls) and
// ToluaArgs call in place of the runtime's own.
// Each answers the common case itself with the runtime's result and hands every other case,
// and so every error record, to the runtime's function.

namespace engine2d
{

inline int isNumberArgument(lua_State* L, int index, int def, tolua_Error* error)
{
    return lua_isnumber(L, index) ? 1 : tolua_isnumber(L, index, def, error);
}

// isNumberArgument for a required argument that also reads it: value holds the number when the
// check passes.
inline int readNumberArgument(lua_State* L, int index, tolua_Error* error, lua_Number& value)
{
    int isNumber = 0;
    value = lua_tonumberx(L, index, &isNumber);
    return isNumber != 0 ? 1 : tolua_isnumber(L, index, 0, error);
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

// A number present reads in one call; anything else reads 0, or def when the argument is missing.
inline lua_Number numberArgument(lua_State* L, int index, lua_Number def)
{
    int isNumber = 0;
    const lua_Number value = lua_tonumberx(L, index, &isNumber);
    return isNumber != 0 || lua_gettop(L) >= std::abs(index) ? value : def;
}

// The object a bound userdata points at. Only a userdata has a box; every other value (a
// table instance, nil, a missing argument) takes the runtime's read.
// usertypeArgument for an argument whose box (lua_touserdata) the caller has read.
inline void* usertypeArgumentOf(lua_State* L, int index, void* box, void* def)
{
    return box != nullptr ? *static_cast<void**>(box) : tolua_tousertype(L, index, def);
}

inline void* usertypeArgument(lua_State* L, int index, void* def)
{
    return usertypeArgumentOf(L, index, lua_touserdata(L, index), def);
}

// The runtime's pushes do no more than these; inline they spare a call per result.
inline void pushNumberResult(lua_State* L, lua_Number value)
{
    lua_pushnumber(L, value);
}

inline void pushBooleanResult(lua_State* L, int value)
{
    lua_pushboolean(L, value);
}

} // namespace engine2d
