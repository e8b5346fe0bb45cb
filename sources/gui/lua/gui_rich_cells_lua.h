#pragma once

#include <lua.hpp>

namespace gui_lua
{

// The rich tile and rich list classes of the module: their method tables and constructors,
// each list ended by a null entry.
extern const luaL_Reg kRichTileMethods[];
extern const luaL_Reg kRichListMethods[];
extern const luaL_Reg kRichCellConstructors[];

// Hands the rich tiles' new cells to the scripts' set-up functions: a "gui.Frame" handle
// and the cell's 1-based position.
void installCellSetupCaller(lua_State* L);

} // namespace gui_lua
