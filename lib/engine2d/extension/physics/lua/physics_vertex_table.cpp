/*
 * Copies a Lua vertex table into a flat list of floats, popping each value after reading it so
 * that the Lua stack ends as it began.
 */
#include "extension/physics/lua/physics_vertex_table.h"

namespace engine2d
{

std::vector<float> readVertexTable(lua_State* L, int index)
{
    std::vector<float> coordinates;
    if (!lua_istable(L, index))
    {
        return coordinates;
    }
    for (int key = 1;; ++key)
    {
        lua_rawgeti(L, index, key);
        if (lua_isnil(L, -1))
        {
            lua_pop(L, 1);
            break;
        }
        // The type test comes first, so a numeric string such as "20" is stored as 0 and not
        // converted.
        coordinates.push_back(
            lua_type(L, -1) == LUA_TNUMBER ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f);
        lua_pop(L, 1);
    }
    return coordinates;
}

} // namespace engine2d
