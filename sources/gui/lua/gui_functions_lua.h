#pragma once

#include <lua.hpp>

namespace gui_lua
{

// The module functions of the gui table, each list ended by a null entry: settings,
// resources and handles; the matrices; the constructors of the widget tree; the text formats
// and images of rich text.
extern const luaL_Reg kModuleFunctions[];
extern const luaL_Reg kMatrixFunctions[];
extern const luaL_Reg kWidgetConstructors[];
extern const luaL_Reg kRichTextFunctions[];

// A matrix of matrix_new that is not freed yet; null for nil. Any other value raises an
// argument error.
const float* checkMatrixOrNil(lua_State* L, int index);

} // namespace gui_lua
