#pragma once

#include <lua.hpp>

#include <vector>

namespace engine2d
{

// The numbers of the vertex table at the index, x1, y1, x2, y2, ... up to the first nil, read
// without metamethods; a value that is not a number counts as 0. Empty for a non-table.
std::vector<float> readVertexTable(lua_State* L, int index);

} // namespace engine2d
