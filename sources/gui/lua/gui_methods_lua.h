#pragma once

#include <lua.hpp>

namespace gui
{
class Widget;
}

namespace gui_lua
{

// The method tables of the module's classes, each ended by a null entry.
extern const luaL_Reg kWidgetMethods[];
extern const luaL_Reg kWidgetNodeMethods[];
extern const luaL_Reg kTextureMethods[];
extern const luaL_Reg kSkinMethods[];
extern const luaL_Reg kImageMethods[];
extern const luaL_Reg kTextImageMethods[];
extern const luaL_Reg kLabelImageMethods[];
extern const luaL_Reg kButtonMethods[];
extern const luaL_Reg kIconButtonMethods[];
extern const luaL_Reg kTextButtonMethods[];
extern const luaL_Reg kRadioButtonMethods[];
extern const luaL_Reg kStaticImageMethods[];
extern const luaL_Reg kPanelMethods[];
extern const luaL_Reg kFrameMethods[];
extern const luaL_Reg kLabelMethods[];
extern const luaL_Reg kEditBoxMethods[];
extern const luaL_Reg kPackageCellMethods[];
extern const luaL_Reg kProgressBarMethods[];
extern const luaL_Reg kListBoxMethods[];
extern const luaL_Reg kComboBoxMethods[];
extern const luaL_Reg kTabNavigatorMethods[];
extern const luaL_Reg kPageListMethods[];
extern const luaL_Reg kRichTextMethods[];

// addEventListener and removeEventListener on a widget, arguments from index 2: a handler id
// for a function (nothing for another value), and the release of one.
int addEventListener(lua_State* L, gui::Widget* widget);
int removeEventListener(lua_State* L, gui::Widget* widget);

} // namespace gui_lua
