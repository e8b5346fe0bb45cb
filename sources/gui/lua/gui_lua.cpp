#include "gui/lua/gui_lua.h"

#include "gui/lua/gui_functions_lua.h"
#include "gui/lua/gui_lua_args.h"
#include "gui/lua/gui_methods_lua.h"
#include "gui/lua/gui_rich_cells_lua.h"
#include "gui/lua/gui_values_lua.h"
#include "gui/widget/widget_settings.h"

#include "scripting/lua/SGLuaStack.h"

#include <lua.hpp>

#include <string>

namespace
{

using namespace gui_lua;

// The class metatables in registration order: each parent comes before its children. A
// class whose widget is not built yet has no methods.
struct ClassEntry
{
    const char* name;
    const char* parent;
    const luaL_Reg* methods;
};

const ClassEntry kClasses[] = {
    {"gui.Texture", nullptr, kTextureMethods},
    {"gui.Skin", nullptr, kSkinMethods},
    {"gui.Image", nullptr, kImageMethods},
    {"gui.TextImage", "gui.Image", kTextImageMethods},
    {"gui.LabelImage", "gui.TextImage", kLabelImageMethods},
    {"gui.WidgetNode", nullptr, kWidgetNodeMethods},
    {"gui.Widget", nullptr, kWidgetMethods},
    {"gui.Button", "gui.Widget", kButtonMethods},
    {"gui.IconButton", "gui.Button", kIconButtonMethods},
    {"gui.TextButton", "gui.IconButton", kTextButtonMethods},
    {"gui.CheckBox", "gui.TextButton", nullptr},
    {"gui.RadioButton", "gui.TextButton", kRadioButtonMethods},
    {"gui.StaticImage", "gui.Widget", kStaticImageMethods},
    {"gui.Panel", "gui.StaticImage", kPanelMethods},
    {"gui.Frame", "gui.StaticImage", kFrameMethods},
    {"gui.Label", "gui.StaticImage", kLabelMethods},
    {"gui.EditBox", "gui.Label", kEditBoxMethods},
    {"gui.PackageCell", "gui.Widget", kPackageCellMethods},
    {"gui.ProgressBar", "gui.Widget", kProgressBarMethods},
    {"gui.ListBox", "gui.StaticImage", kListBoxMethods},
    {"gui.ComboBox", "gui.TextButton", kComboBoxMethods},
    {"gui.TabNavigator", "gui.StaticImage", kTabNavigatorMethods},
    {"gui.RichTile", "gui.Widget", kRichTileMethods},
    {"gui.RichList", "gui.Widget", kRichListMethods},
    {"gui.PageList", "gui.Widget", kPageListMethods},
    {"gui.RichText", "gui.Widget", kRichTextMethods},
    {"gui.Holder", "gui.StaticImage", nullptr},
};

// Releases the handle's reference.
int collectHandle(lua_State* L)
{
    if (lua_gettop(L) != 1)
    {
        return luaL_error(L, "_obj_gc needs 1 args!");
    }
    releaseHandle(L, 1);
    return 0;
}

void registerClass(lua_State* L, const ClassEntry& entry)
{
    luaL_newmetatable(L, entry.name);
    recordClassMetatable(L, entry.name);
    lua_pushcfunction(L, collectHandle);
    lua_setfield(L, -2, "__gc");
    lua_pushstring(L, "__index");
    lua_newtable(L);
    setNamedFunctions(L, entry.methods);
    if (entry.parent != nullptr)
    {
        luaL_getmetatable(L, entry.parent);
        lua_setmetatable(L, -2);
    }
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void setPoint(lua_State* L, const char* name, const engine2d::SGPoint& point)
{
    pushValue(L, point, "gui.UIPoint");
    lua_setfield(L, -2, name);
}

struct IntegerConstant
{
    const char* name;
    int value;
};

const IntegerConstant kIntegerConstants[] = {
    {"ip_left", 0},
    {"ip_top", 1},
    {"ip_right", 2},
    {"ip_bottom", 3},
    {"ip_manual", 4},
    {"ha_left", 0},
    {"ha_center", 1},
    {"ha_right", 2},
    {"va_top", 0},
    {"va_middle", 1},
    {"va_bottom", 2},
    {"EVENT_TOUCH_BEGAN", 1},
    {"EVENT_TOUCH_MOVED", 2},
    {"EVENT_TOUCH_ENDED", 3},
    {"EVENT_TOUCH_CANCELLED", 4},
    {"EVENT_TOUCH_MISSED", 5},
    {"EVENT_TOUCH_HOLLOWED", 6},
    {"EVENT_BUTTON_DOWN", 7},
    {"EVENT_BUTTON_UP", 8},
    {"EVENT_CHECKBOX_CHECKED", 9},
    {"EVENT_CHECKBOX_UNCHECKED", 10},
    {"EVENT_RADIOBUTTON_CHECKED", 11},
    {"EVENT_RADIOBUTTON_UNCHECKED", 12},
    {"EVENT_PROGERSSBAR_PERCENT_CHANGED", 13},
    {"EVENT_LISTBOX_ITEM_SELECTED", 14},
    {"EVENT_PACKAGECELL_CHECKED", 15},
    {"EVENT_PACKAGECELL_UNCHECKED", 16},
    {"EVENT_RICHLIST_CELLUPDATE", 17},
    {"EVENT_RICHLIST_SELECTIDX_CHANGED", 18},
    {"EVENT_PAGELIST_PAGEUPDATE", 19},
    {"EVENT_PAGELIST_PAGEIDX_CHANGED", 20},
    {"EVENT_EDITBOX_keyboardWillShow", 21},
    {"EVENT_EDITBOX_keyboardDidShow", 22},
    {"EVENT_EDITBOX_keyboardWillHide", 23},
    {"EVENT_EDITBOX_keyboardDidHide", 24},
    {"EVENT_LABEL_RESIZE", 25},
};

// Skin-state groups: the button group counts from 0, every other group from 1.
struct SkinStateGroup
{
    const char* prefix;
    int first;
    const char* states[12];
};

const SkinStateGroup kSkinStates[] = {
    {"SKIN_STATE_BUTTON_",
     0,
     {"DISABLED", "NORMAL", "HOVER", "DOWN", "ICO_DISABLED", "ICO_NORMAL", "ICO_HOVER",
      "ICO_DOWN"}},
    {"SKIN_STATE_CHECKBOX_",
     1,
     {"DISABLED", "NORMAL", "HOVER", "CHECKED_DISABLED", "CHECKED_NORMAL", "CHECKED_HOVER",
      "ICO_DISABLED", "ICO_NORMAL", "ICO_HOVER", "ICO_CHECKED_DISABLED", "ICO_CHECKED_NORMAL",
      "ICO_CHECKED_HOVER"}},
    {"SKIN_STATE_LISTBOX_",
     1,
     {"DISABLED", "NORMAL", "HOVER", "SELECTED_DISABLED", "SELECTED_NORMAL", "SELECTED_HOVER"}},
    {"SKIN_STATE_PACKAGECELL_",
     1,
     {"DISABLED", "NORMAL", "HOVER", "SELECTED_DISABLED", "SELECTED_NORMAL", "SELECTED_HOVER"}},
    {"SKIN_STATE_RADIOBUTTON_",
     1,
     {"DISABLED", "NORMAL", "HOVER", "CHECKED_DISABLED", "CHECKED_NORMAL", "CHECKED_HOVER",
      "ICO_DISABLED", "ICO_NORMAL", "ICO_HOVER", "ICO_CHECKED_DISABLED", "ICO_CHECKED_NORMAL",
      "ICO_CHECKED_HOVER"}},
    {"SKIN_STATE_RICHTILE_",
     1,
     {"DISABLED", "NORMAL", "HOVER", "SELECTED_DISABLED", "SELECTED_NORMAL", "SELECTED_HOVER"}},
};

void setConstants(lua_State* L)
{
    setPoint(L, "ALIGN_LEFT_TOP", gui::ALIGN_LEFT_TOP);
    setPoint(L, "ALIGN_LEFT_MIDDLE", gui::ALIGN_LEFT_MIDDLE);
    setPoint(L, "ALIGN_LEFT_BOTTOM", gui::ALIGN_LEFT_BOTTOM);
    setPoint(L, "ALIGN_RIGHT_TOP", gui::ALIGN_RIGHT_TOP);
    setPoint(L, "ALIGN_RIGHT_MIDDLE", gui::ALIGN_RIGHT_MIDDLE);
    setPoint(L, "ALIGN_RIGHT_BOTTOM", gui::ALIGN_RIGHT_BOTTOM);
    setPoint(L, "ALIGN_MIDDLE_TOP", gui::ALIGN_MIDDLE_TOP);
    setPoint(L, "ALIGN_CENTER", gui::ALIGN_CENTER);
    setPoint(L, "ALIGN_MIDDLE_BOTTOM", gui::ALIGN_MIDDLE_BOTTOM);
    for (const IntegerConstant& constant : kIntegerConstants)
    {
        lua_pushinteger(L, constant.value);
        lua_setfield(L, -2, constant.name);
    }
    for (const SkinStateGroup& group : kSkinStates)
    {
        for (int i = 0; i < 12 && group.states[i] != nullptr; ++i)
        {
            lua_pushinteger(L, group.first + i);
            lua_setfield(L, -2, (std::string(group.prefix) + group.states[i]).c_str());
        }
    }
}

// Widget events reach the script listeners with the event id and the origin and target
// widgets as light handles; the handlers' results are dropped.
void installEventCaller(lua_State* L)
{
    engine2d::SGLuaStack* stack = engine2d::SGLuaStack::fromState(L);
    if (stack == nullptr)
    {
        return;
    }
    gui::setEventHandlerCaller(
        [stack](int handler, const gui::Event& event)
        {
            lua_State* state = stack->getLuaState();
            lua_pushinteger(state, event.type);
            lua_pushlightuserdata(state, event.origin);
            lua_pushlightuserdata(state, event.target);
            stack->callFunctionByHandler(handler, 3);
        });
}

} // namespace

int registerGuiModule(lua_State* L)
{
    if (L == nullptr)
    {
        return 0;
    }
    registerValueTypes(L);
    for (const ClassEntry& entry : kClasses)
    {
        registerClass(L, entry);
    }
    lua_newtable(L);
    setNamedFunctions(L, kModuleFunctions);
    setNamedFunctions(L, kValueConstructors);
    setNamedFunctions(L, kMatrixFunctions);
    setNamedFunctions(L, kWidgetConstructors);
    setNamedFunctions(L, kRichCellConstructors);
    setNamedFunctions(L, kRichTextFunctions);
    setConstants(L);
    lua_setglobal(L, "gui");
    installEventCaller(L);
    installCellSetupCaller(L);
    return 1;
}
