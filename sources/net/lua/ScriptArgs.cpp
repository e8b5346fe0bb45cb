/*
 * Reads the arguments of one script call from the Lua stack and converts them. Numbers and strings
 * raise an error when missing or of the wrong type, a stream that is not live comes back null, and
 * a missing octets block gives false. Type errors pass through fail to failWith, which does not
 * return.
 */
#include "net/lua/ScriptArgs.h"

#include "net/lua/NetIOStreams.h"
#include "scripting/lua/lua_number_wrap.h"

#include <lua.hpp>

#include <cmath>
#include <cstdlib>
#include <string>

namespace netio
{

bool ScriptArgs::isMissing(int index) const
{
    return lua_isnoneornil(m_state, index);
}

GNET::Marshal::OctetsStream* ScriptArgs::stream(int index) const
{
    if (lua_type(m_state, index) != LUA_TLIGHTUSERDATA)
    {
        return nullptr;
    }
    return NetIOStreams::getInstance().find(lua_touserdata(m_state, index));
}

double ScriptArgs::number(int index) const
{
    // Lua also accepts a string that converts to a number, such as "12".
    if (!lua_isnumber(m_state, index))
    {
        fail(index, "number");
    }
    return lua_tonumber(m_state, index);
}

int32_t ScriptArgs::int32(int index) const
{
    return static_cast<int32_t>(engine2d::luaNumberLow32Bits(number(index)));
}

uint32_t ScriptArgs::uint32(int index) const
{
    // Same bits as the signed read: -1 becomes 4294967295.
    return static_cast<uint32_t>(int32(index));
}

const char* ScriptArgs::text(int index, size_t& size) const
{
    if (!lua_isstring(m_state, index))
    {
        fail(index, "string");
    }
    // Lua turns a number into a string in its stack slot here, so the argument's type changes for
    // later checks.
    return lua_tolstring(m_state, index, &size);
}

bool ScriptArgs::octets(int index, OctetsView& view) const
{
    if (isMissing(index))
    {
        return false;
    }
    if (!toNetIOOctets(m_state, index, view))
    {
        fail(index, "NetIOOctets");
    }
    return true;
}

void ScriptArgs::fail(int index, const char* expected) const
{
    const char* got = luaL_typename(m_state, index);
    // A value with the right metatable still failed, so its plain type name would mislead.
    if (luaL_testudata(m_state, index, "NetIOOctets") != nullptr)
    {
        got = "a malformed NetIOOctets";
    }
    failWith(index, (std::string(expected) + " expected, got " + got).c_str());
}

void ScriptArgs::failWith(int index, const char* detail) const
{
    luaL_error(m_state, "bad argument #%d to '%s' (%s)", index, m_function, detail);
    std::abort(); // not reached: luaL_error raises
}

} // namespace netio
