#pragma once

struct lua_State;

// Opens the script module "Engine2d" in the state: every engine class table, module function
// and constant, straight into the global table. Called once per state by the Lua stack, first
// among the binding modules. Returns 1. Defined in the generated module unit (Engine2d.pkg).
int registerEngine2dModule(lua_State* L);
