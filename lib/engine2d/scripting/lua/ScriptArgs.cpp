/*
 * Reads a script function's arguments from the Lua stack and raises a Lua error naming the
 * argument and the function when one has the wrong type. The integer readers go through number, so
 * they share its check.
 */
#include "scripting/lua/ScriptArgs.h"

#include "scripting/lua/lua_numbers.h"

#include <lua.hpp>

#include <cstdlib>
#include <string>

namespace engine2d
{

bool ScriptArgs::isMissing(int index) const
{
    return lua_isnoneornil(m_state, index);
}

// Lua's test also accepts strings that read as numbers, so "12" gives 12.
double ScriptArgs::number(int index) const
{
    if (!lua_isnumber(m_state, index))
    {
        fail(index, "number");
    }
    return lua_tonumber(m_state, index);
}

int32_t ScriptArgs::int32(int index) const
{
    return static_cast<int32_t>(luaNumberLow32Bits(number(index)));
}

uint32_t ScriptArgs::uint32(int index) const
{
    // Keeps the same 32 bits: an int32 result of -1 becomes 4294967295.
    return static_cast<uint32_t>(int32(index));
}

const char* ScriptArgs::text(int index, size_t& size) const
{
    if (!lua_isstring(m_state, index))
    {
        fail(index, "string");
    }
    // A number argument is turned into a string in its stack slot, and the pointer holds only
    // while Lua keeps that string.
    return lua_tolstring(m_state, index, &size);
}

void ScriptArgs::fail(int index, const char* expected) const
{
    failWith(index, (std::string(expected) + " expected, got " + describeValue(index)).c_str());
}

void ScriptArgs::failWith(int index, const char* detail) const
{
    luaL_error(m_state, "bad argument #%d to '%s' (%s)", index, m_function, detail);
    std::abort(); // not reached: luaL_error raises
}

const char* ScriptArgs::describeValue(int index) const
{
    return luaL_typename(m_state, index);
}

} // namespace engine2d
