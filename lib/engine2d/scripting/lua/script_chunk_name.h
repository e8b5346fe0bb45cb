#pragma once

#include <string>

struct lua_State;

namespace engine2d
{

// The name a script file loads under on the state of L, so error messages and tracebacks name
// the file as the game's author knows it: "@" and the path inside the stack's script root
// folder ("scripts/game/table.lua") for a file below it, the pak entry's name for a script
// read from a pak, the path as given otherwise.
std::string scriptChunkName(lua_State* L, const std::string& path);

} // namespace engine2d
