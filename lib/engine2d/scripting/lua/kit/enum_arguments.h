#pragma once

#include "scripting/lua/kit/argument_errors.h"

#include <lua.hpp>
#include <tolua++.h>

#include <cmath>

namespace engine2d
{

// Refuses an enum argument that is none of its enum's values, with the generated bindings'
// argument error naming the enum ("argument #2 is 'number'; 'SGTextAlignment' expected"). The
// generated wrappers call it before the engine call, for every enum parameter (the generator's
// hooks write the call); a missing argument takes its default. A number is truncated toward
// zero first, as every integral argument is. The enums a binding takes run from 0 to their
// last value, kLastEnumValue<E>, which each module gives for its enums (a table of
// specialisations beside the enums' headers); an enum parameter without one does not compile.
template <typename E> inline constexpr int kLastEnumValue = -1;

template <typename E>
void checkEnumArgument(lua_State* L, int index, const char* function, const char* enumName)
{
    static_assert(kLastEnumValue<E> >= 0, "an enum parameter needs its kLastEnumValue");
    if (lua_gettop(L) < index)
    {
        return;
    }
    const lua_Number value = std::trunc(lua_tonumber(L, index));
    if (value >= 0 && value <= static_cast<lua_Number>(kLastEnumValue<E>))
    {
        return;
    }
    tolua_Error error{};
    error.index = index;
    error.array = 0;
    error.type = enumName;
    raiseArgumentError(L, function, &error);
}

} // namespace engine2d
