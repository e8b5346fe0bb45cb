/*
 * Attaches class metatables to new inline values and defines the address that marks their blocks.
 */
#include "scripting/lua/kit/inline_values.h"

#include <tolua++.h>

namespace engine2d
{

const char kInlineValueMarker = 0;

void setInlineValueClass(lua_State* L, const char* typeName)
{
    lua_getfield(L, LUA_REGISTRYINDEX, typeName);
    if (!lua_istable(L, -1))
    {
        // Drops the failed lookup and the userdata, so nil takes its slot.
        lua_pop(L, 2);
        lua_pushnil(L);
        return;
    }
    lua_setmetatable(L, -2);
    lua_pushvalue(L, TOLUA_NOPEER);
    lua_setfenv(L, -2);
}

} // namespace engine2d
