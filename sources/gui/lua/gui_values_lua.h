#pragma once

#include "scripting/lua/kit/script_functions.h"

#include <lua.hpp>

namespace gui_lua
{

// Creates the five value metatables ("gui.UIPoint", "gui.UISize", "gui.Pixmap",
// "gui.Atlasmap", "gui.Square") in the registry, each with its __index and __newindex.
void registerValueTypes(lua_State* L);

// The module functions newUIPoint, newUISize, newPixmap, newAtlasmap, newSquare and
// newRGBAColor.
extern const engine2d::ScriptFunctions kValueConstructors;

} // namespace gui_lua
