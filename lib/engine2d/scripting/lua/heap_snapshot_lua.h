#pragma once

struct lua_State;

namespace engine2d
{

// Installs the global SGLuaStackSnapshot, a debugging aid that returns a table listing every
// table, userdata, function and thread reachable from the registry with its referrers, and
// keeps the main thread in the registry under "mainthread" so that the walk sees its stack.
// A Lua C function returning no values; raises "Must require in main thread" in a coroutine.
int openHeapSnapshotModule(lua_State* L);

} // namespace engine2d
