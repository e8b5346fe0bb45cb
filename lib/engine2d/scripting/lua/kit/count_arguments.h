#pragma once

#include "scripting/lua/kit/argument_errors.h"

#include <lua.hpp>

namespace engine2d
{

// The most elements a script may ask a function to make room for at once (a capacity, a
// count of particles or items to draw): far above any scene's need, and low enough that the
// allocation it leads to stays within a few hundred megabytes.
inline constexpr int kMaxCountArgument = 1 << 20;

// Refuses a count or capacity argument above kMaxCountArgument, before the engine sizes an
// allocation by it, with an argument error that counts self as the generated wrappers' errors
// do ("bad argument #3 to 'create' (a count up to 1048576 expected, got 2147483648)"). The
// generated wrappers call it for every integral parameter the generator's hooks take for a
// count (by its name); a missing argument takes its default, and a negative number or NaN
// goes on to the conversion every integral argument has, which makes it 0.
inline void checkCountArgument(lua_State* L, int index, const char* function)
{
    if (lua_gettop(L) < index)
    {
        return;
    }
    const lua_Number value = lua_tonumber(L, index);
    if (!(value >= kMaxCountArgument + 1))
    {
        return;
    }
    const char* expected = lua_pushfstring(L, "a count up to %d", kMaxCountArgument);
    lua_pushnumber(L, value);
    const char* provided = lua_tostring(L, -1);
    raiseBadArgument(L, index, function, expected, provided);
}

} // namespace engine2d
