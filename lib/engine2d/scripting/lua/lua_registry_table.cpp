/*
 * Gets or creates named tables in the Lua registry; a stored value that is not a table is
 * replaced.
 */
#include "scripting/lua/lua_registry_table.h"

#include <lua.hpp>

namespace engine2d
{

void pushRegistryTable(lua_State* L, const char* name)
{
    lua_getfield(L, LUA_REGISTRYINDEX, name);
    if (lua_istable(L, -1))
    {
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, name);
}

} // namespace engine2d
