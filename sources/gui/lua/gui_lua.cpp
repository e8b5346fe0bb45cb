/*
 * Builds the global gui table and connects widget events to script functions. Registration first
 * creates the metatables for values and handles, then fills one table with functions and constants
 * and publishes it under its global name. After that it installs two callbacks that outlast the
 * registration: one passes widget events to script handlers, the other lets scripts set up new
 * cells of rich tiles. Both find the Lua state through the SGLuaStack that owns it, so that object
 * must live as long as the callbacks can be called.
 */
#include "gui/lua/gui_lua.h"

#include "gui/lua/gui_class_names.h"
#include "gui/lua/gui_functions_lua.h"
#include "gui/lua/gui_methods_lua.h"
#include "gui/lua/gui_values_lua.h"
#include "gui/richtile/cell_setup.h"
#include "gui/widget/widget_settings.h"
#include "gui/widgets/Frame.h"

#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/class_registration.h"
#include "scripting/lua/kit/ownership.h"

#include <lua.hpp>

#include <string>

namespace
{

using namespace gui_lua;

// A handle class of the module: its methods, named as registered, found after its own in
// its parent's.
struct HandleClass
{
    const char* name;
    // Null for a class that inherits from no other; otherwise the name of a class that is already
    // registered.
    const char* parent;
    engine2d::ScriptFunctions methods;
};

void registerHandleClass(lua_State* L, const HandleClass& handleClass)
{
    engine2d::registerMetatableClass(L, {handleClass.name, engine2d::MetatableKind::kHandle,
                                         handleClass.methods, engine2d::FunctionNaming::kNamed,
                                         handleClass.parent});
}

// The handle classes in registration order: each parent comes before its children. A class
// whose widget is not built yet has no methods.
void registerHandleClasses(lua_State* L)
{
    // The parent column is what scripts see as inheritance. A method called on a "gui.EditBox" is
    // looked up there, then in "gui.Label", "gui.StaticImage" and "gui.Widget". A class moved in
    // this list must stay below its parent.
    const HandleClass classes[] = {
        {kTextureClass, nullptr, kTextureMethods},
        {kSkinClass, nullptr, kSkinMethods},
        {kImageClass, nullptr, kImageMethods},
        {kTextImageClass, kImageClass, kTextImageMethods},
        {kLabelImageClass, kTextImageClass, kLabelImageMethods},
        {kWidgetNodeClass, nullptr, kWidgetNodeMethods},
        {kWidgetClass, nullptr, kWidgetMethods},
        {kButtonClass, kWidgetClass, kButtonMethods},
        {kIconButtonClass, kButtonClass, kIconButtonMethods},
        {kTextButtonClass, kIconButtonClass, kTextButtonMethods},
        {kCheckBoxClass, kTextButtonClass, {}},
        {kRadioButtonClass, kTextButtonClass, kRadioButtonMethods},
        {kStaticImageClass, kWidgetClass, kStaticImageMethods},
        {kPanelClass, kStaticImageClass, kPanelMethods},
        {kFrameClass, kStaticImageClass, kFrameMethods},
        {kLabelClass, kStaticImageClass, kLabelMethods},
        {kEditBoxClass, kLabelClass, kEditBoxMethods},
        {kPackageCellClass, kWidgetClass, kPackageCellMethods},
        {kProgressBarClass, kWidgetClass, kProgressBarMethods},
        {kListBoxClass, kStaticImageClass, kListBoxMethods},
        {kComboBoxClass, kTextButtonClass, kComboBoxMethods},
        {kTabNavigatorClass, kStaticImageClass, kTabNavigatorMethods},
        {kRichTileClass, kWidgetClass, kRichTileMethods},
        {kRichListClass, kWidgetClass, kRichListMethods},
        {kPageListClass, kWidgetClass, kPageListMethods},
        {kRichTextClass, kWidgetClass, kRichTextMethods},
        {kHolderClass, kStaticImageClass, {}},
    };
    for (const HandleClass& handleClass : classes)
    {
        registerHandleClass(L, handleClass);
    }
}

// Expects the target table on top of the stack and leaves it there: the pushed point moves the
// table to index -2, and lua_setfield pops the point again.
void setPoint(lua_State* L, const char* name, const engine2d::SGPoint& point)
{
    engine2d::pushValue(L, point, kUIPointType);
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
    // The value of the first state; each later one is one higher, so the order of the names below
    // decides their numbers.
    int first;
    // Entries after the last name are null, as C++ fills the rest of the array. A group with
    // twelve names has no null at its end.
    const char* states[12];
};

// New names belong at the end of a group, as inserting one shifts the values of all that follow.
// The same word can differ between groups: NORMAL is 1 for a button and 2 for a check box.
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

// Needs the module table on top of the stack and the "gui.UIPoint" type registered, as the
// alignments are stored as points of that type.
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
        // Both conditions are needed: the null ends short groups, and the limit of 12 ends the
        // full ones. For SKIN_STATE_CHECKBOX_ the last index is 11, so ICO_CHECKED_HOVER becomes 1
        // + 11 = 12; for SKIN_STATE_BUTTON_ the loop stops at index 8, after ICO_DOWN with the
        // value 7.
        for (int i = 0; i < 12 && group.states[i] != nullptr; ++i)
        {
            lua_pushinteger(L, group.first + i);
            // The joined name is a temporary that lives until the end of this statement, which is
            // long enough because Lua keeps its own copy of the key.
            lua_setfield(L, -2, (std::string(group.prefix) + group.states[i]).c_str());
        }
    }
}

// Widget events reach the script listeners with the event id and the origin and target
// widgets as light handles; the handlers' results are dropped.
void installEventCaller(lua_State* L)
{
    engine2d::SGLuaStack* stack = engine2d::SGLuaStack::fromState(L);
    // Without an engine stack for this state there is nothing to call handlers through, so events
    // stay unconnected while the gui table remains usable.
    if (stack == nullptr)
    {
        return;
    }
    // Keeps the stack object and not L, because events come long after registration and L may be a
    // coroutine that has ended by then. The state is asked for again at each event.
    gui::setEventHandlerCaller(
        [stack](int handler, const gui::Event& event)
        {
            lua_State* state = stack->getLuaState();
            // The order of the pushes is the order of the handler's parameters, and the 3 passed
            // below must match their number. Light userdata holds no reference to a widget, so a
            // script that wants to call methods on one has to pass it through gui.castWidget
            // first.
            lua_pushinteger(state, event.type);
            lua_pushlightuserdata(state, event.origin);
            lua_pushlightuserdata(state, event.target);
            stack->callFunctionByHandler(handler, 3);
        });
}

// The rich tiles' new cells reach the scripts' set-up functions as a "gui.Frame" handle and
// the cell's 1-based position.
void installCellSetupCaller(lua_State* L)
{
    engine2d::SGLuaStack* stack = engine2d::SGLuaStack::fromState(L);
    if (stack == nullptr)
    {
        return;
    }
    gui::setCellSetupCaller(
        [stack](int handler, gui::Frame* frame, int position)
        {
            lua_State* state = stack->getLuaState();
            // A full handle, unlike the light ones of events, so the set-up function can call the
            // frame's methods at once and the handle's reference keeps the frame alive while the
            // script holds it.
            engine2d::pushHandle(state, frame, kFrameClass);
            lua_pushinteger(state, position);
            stack->callFunctionByHandler(handler, 2);
        });
}

} // namespace

int registerGuiModule(lua_State* L)
{
    // A null state gives 0 and registers nothing; otherwise the function ends with 1.
    if (L == nullptr)
    {
        return 0;
    }
    // Types come before the table, since setConstants pushes "gui.UIPoint" values that need their
    // metatable.
    registerValueTypes(L);
    registerHandleClasses(L);
    lua_newtable(L);
    // All five lists go into the same table, so a script name must be unique across them and must
    // not match a constant added afterwards.
    for (const engine2d::ScriptFunctions functions :
         {kModuleFunctions, kValueConstructors, kMatrixFunctions, kWidgetConstructors,
          kRichTextFunctions})
    {
        engine2d::setFunctions(L, functions, engine2d::FunctionNaming::kNamed);
    }
    setConstants(L);
    // Pops the finished table, so the stack is back at its earlier height and scripts see the
    // module only once it is complete.
    lua_setglobal(L, "gui");
    installEventCaller(L);
    installCellSetupCaller(L);
    return 1;
}
