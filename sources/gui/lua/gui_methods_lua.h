/*
 * Declares the method tables of the module's script classes and the two listener functions that
 * work on a plain widget. The widget node methods call these two with the node's root widget, so
 * listeners added through a node belong to that widget. Widget and GuiArgs are only declared, as
 * pointers and references need no more.
 */
#pragma once

#include "scripting/lua/kit/script_functions.h"

#include <lua.hpp>

namespace gui
{
class Widget;
}

namespace gui_lua
{

class GuiArgs;

// The methods of the module's classes.
extern const engine2d::ScriptFunctions kWidgetMethods;
// A const at namespace scope is local to its source file unless an extern declaration comes first,
// so a file that defines one of these tables has to include this header, or the other files will
// not link to it.
extern const engine2d::ScriptFunctions kWidgetNodeMethods;
extern const engine2d::ScriptFunctions kTextureMethods;
extern const engine2d::ScriptFunctions kSkinMethods;
extern const engine2d::ScriptFunctions kImageMethods;
extern const engine2d::ScriptFunctions kTextImageMethods;
extern const engine2d::ScriptFunctions kLabelImageMethods;
extern const engine2d::ScriptFunctions kButtonMethods;
extern const engine2d::ScriptFunctions kIconButtonMethods;
extern const engine2d::ScriptFunctions kTextButtonMethods;
extern const engine2d::ScriptFunctions kRadioButtonMethods;
extern const engine2d::ScriptFunctions kStaticImageMethods;
extern const engine2d::ScriptFunctions kPanelMethods;
extern const engine2d::ScriptFunctions kFrameMethods;
extern const engine2d::ScriptFunctions kLabelMethods;
extern const engine2d::ScriptFunctions kEditBoxMethods;
extern const engine2d::ScriptFunctions kPackageCellMethods;
extern const engine2d::ScriptFunctions kProgressBarMethods;
extern const engine2d::ScriptFunctions kListBoxMethods;
extern const engine2d::ScriptFunctions kComboBoxMethods;
extern const engine2d::ScriptFunctions kTabNavigatorMethods;
extern const engine2d::ScriptFunctions kRichTileMethods;
extern const engine2d::ScriptFunctions kRichListMethods;
extern const engine2d::ScriptFunctions kPageListMethods;
extern const engine2d::ScriptFunctions kRichTextMethods;

// addEventListener and removeEventListener on a widget, arguments from index 2: a handler id
// for a function (nothing for another value), and the release of one.
int addEventListener(const GuiArgs& args, gui::Widget* widget);
int removeEventListener(const GuiArgs& args, gui::Widget* widget);

} // namespace gui_lua
