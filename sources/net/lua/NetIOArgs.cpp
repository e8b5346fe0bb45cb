/*
 * Adds stream handles and NetIOOctets blocks to the common argument checks. A missing block is
 * reported by returning false, while a value of the wrong kind raises an error.
 */
#include "net/lua/NetIOArgs.h"

#include "net/lua/NetIOStreams.h"

#include <lua.hpp>

namespace netio
{

GNET::Marshal::OctetsStream* NetIOArgs::stream(int index) const
{
    if (lua_type(state(), index) != LUA_TLIGHTUSERDATA)
    {
        return nullptr;
    }
    return NetIOStreams::getInstance().find(lua_touserdata(state(), index));
}

bool NetIOArgs::octets(int index, OctetsView& view) const
{
    if (isMissing(index))
    {
        return false;
    }
    if (!toNetIOOctets(state(), index, view))
    {
        fail(index, "NetIOOctets");
    }
    return true;
}

const char* NetIOArgs::describeValue(int index) const
{
    // The metatable matches here, so the type name alone would not show that the contents were at
    // fault.
    if (luaL_testudata(state(), index, "NetIOOctets") != nullptr)
    {
        return "a malformed NetIOOctets";
    }
    return ScriptArgs::describeValue(index);
}

} // namespace netio
