/*
 * Makes userdata whose block carries its metatable's address as a tag, and refreshes that tag
 * after a metatable change.
 */
#include "scripting/lua/tagged_userdata.h"

#include <tolua++.h>

namespace engine2d
{

void pushTaggedUserdata(lua_State* L, void* object, int metatableIndex)
{
    // Made absolute before the userdata is pushed, which would shift a relative index: with 5
    // values, -2 becomes 4.
    const int metatable = metatableIndex > 0 ? metatableIndex : lua_gettop(L) + metatableIndex + 1;
    auto* block = static_cast<TaggedUserdata*>(lua_newuserdata(L, sizeof(TaggedUserdata)));
    block->object = object;
    block->tag = lua_topointer(L, metatable);
    lua_pushvalue(L, metatable);
    lua_setmetatable(L, -2);
    // A new userdata otherwise inherits the running function's environment, which would pass for a
    // peer.
    lua_pushvalue(L, TOLUA_NOPEER);
    lua_setfenv(L, -2);
}

void retagUserdata(lua_State* L, int index)
{
    if (userdataTag(L, index) == nullptr || lua_getmetatable(L, index) == 0)
    {
        return;
    }
    const void* metatable = lua_topointer(L, -1);
    lua_pop(L, 1);
    static_cast<TaggedUserdata*>(lua_touserdata(L, index))->tag = metatable;
}

} // namespace engine2d
