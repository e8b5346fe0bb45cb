#pragma once

struct lua_State;

namespace engine2d
{

// Registers SGCrypto, SGNative, SGNetwork and SGHTTPRequest with their constants in the
// global table, and connects the services' script listeners to the shared Lua engine.
int registerExtraModule(lua_State* L);

// The module's open function for the Lua stack's set-up: registerExtraModule, then 1.
int openExtraModule(lua_State* L);

} // namespace engine2d
