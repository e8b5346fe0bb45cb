#pragma once

#include "scripting/lua/kit/script_functions.h"

#include <lua.hpp>

namespace gui_lua
{

class GuiArgs;

// The module functions of the gui table: settings, resources and handles; the matrices; the
// constructors of the widget tree; the text formats and images of rich text.
extern const engine2d::ScriptFunctions kModuleFunctions;
extern const engine2d::ScriptFunctions kMatrixFunctions;
extern const engine2d::ScriptFunctions kWidgetConstructors;
extern const engine2d::ScriptFunctions kRichTextFunctions;

// A matrix of matrix_new that is not freed yet; null for nil. Any other value raises an
// argument error.
const float* matrixOrNil(const GuiArgs& args, int index);

} // namespace gui_lua
