#pragma once

struct lua_State;

namespace engine2d
{

// Open function of the "pack" module: adds pack and unpack to the global string table and
// returns no values.
int openPackModule(lua_State* L);

} // namespace engine2d
