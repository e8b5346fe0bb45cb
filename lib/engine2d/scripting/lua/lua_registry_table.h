#pragma once

struct lua_State;

namespace engine2d
{

// Pushes the registry table stored under the name, creating it empty on first use.
void pushRegistryTable(lua_State* L, const char* name);

} // namespace engine2d
