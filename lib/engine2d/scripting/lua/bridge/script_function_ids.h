#pragma once

struct lua_State;

namespace engine2d
{

// Lua functions handed to native code through the bridge are known there by integer ids.
// The registry table "lua_bridge_function_id" maps each function to its id,
// "lua_bridge_function_id_retain" each id to its retain count, and
// "lua_bridge_function_by_id" each id back to its function, for calling it. The id counter is
// process-wide: ids start at 1 and are never reused. Main thread only.

// Gives the function at the stack index its id (a new one the first time) and adds one to
// the id's retain count, which is written to retainCount when given. Leaves the stack as it
// was. Returns 0 when the value is not a function or the ids are used up.
int retainScriptFunction(lua_State* L, int index, int* retainCount = nullptr);

// Pushes the function with the id, or nil; returns whether there is one.
bool pushScriptFunction(lua_State* L, int functionId);

// Takes one from the id's retain count; at 0 the function and its id are forgotten. Returns
// the new count, or -1 for an unknown id.
int releaseScriptFunction(lua_State* L, int functionId);

// The next new function takes id 1 again. For test fixtures, with a fresh Lua state.
void resetScriptFunctionIds();

} // namespace engine2d
