#pragma once

struct lua_State;

// Registers the "gui" module on the state: the value and class metatables in the registry,
// the global table gui with its functions and constants, and the caller that hands widget
// events to the scripts' listeners. Main thread only; 1 when done, 0 for a null state.
int registerGuiModule(lua_State* L);
