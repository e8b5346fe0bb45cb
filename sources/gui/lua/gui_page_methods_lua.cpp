/*
 * Lets scripts drive a tab navigator and a page list. A script call lands in a function that wraps
 * the Lua stack in GuiArgs, finds the widget at index 1, reads the arguments from index 2 on,
 * calls the widget and returns how many results it pushed. Where no such function is written, the
 * table entry names a GuiMethods template over the widget's member.
 */
#include "gui/lua/gui_methods_lua.h"

#include "gui/button/RadioButton.h"
#include "gui/lua/GuiArgs.h"
#include "gui/lua/gui_class_names.h"
#include "gui/pages/PageList.h"
#include "gui/pages/TabNavigator.h"
#include "gui/scroll/Panel.h"
#include "gui/widgets/Frame.h"
#include "scripting/lua/kit/ownership.h"

namespace gui_lua
{

namespace
{

using namespace gui;

int addPage(lua_State* L)
{
    const GuiArgs args(L);
    auto* navigator = args.self<TabNavigator>();
    // Taken in its own statement, the button is read before the panel; C++ leaves the order of
    // arguments within one call open.
    auto* button = args.handle<RadioButton>(2, kRadioButtonClass, true);
    navigator->addPage(button, args.handle<Panel>(3, kPanelClass, true));
    return 0;
}

// Pages count from 1 in the scripts and from 0 in the list.
int setPageIdx(lua_State* L)
{
    const GuiArgs args(L);
    auto* list = args.self<PageList>();
    // Page 1 becomes index 0. No range check is made here, so a script's 0 reaches the list as -1.
    list->setPageIdx(static_cast<int>(args.integer(2)) - 1);
    return 0;
}

int getPageIdx(lua_State* L)
{
    const GuiArgs args(L);
    lua_pushinteger(L, args.self<PageList>()->getPageIdx() + 1);
    return 1;
}

int getFrame(lua_State* L)
{
    const GuiArgs args(L);
    auto* list = args.self<PageList>();
    engine2d::pushHandle(L, list->getFrame(static_cast<int>(args.integer(2)) - 1), kFrameClass);
    return 1;
}

} // namespace

const engine2d::ScriptFunction kTabNavigatorMethodList[] = {
    {"addPage", addPage},
    {"showPage", GuiMethods::setInteger<&TabNavigator::showPage>},
};
const engine2d::ScriptFunctions kTabNavigatorMethods = kTabNavigatorMethodList;

const engine2d::ScriptFunction kPageListMethodList[] = {
    {"setCount", GuiMethods::setInteger<&PageList::setCount>},
    {"getCount", GuiMethods::getInteger<&PageList::getCount>},
    {"setMaxCount", GuiMethods::setInteger<&PageList::setMaxCount>},
    {"getMaxCount", GuiMethods::getInteger<&PageList::getMaxCount>},
    {"setPageIdx", setPageIdx},
    {"getPageIdx", getPageIdx},
    {"getFrame", getFrame},
    {"setScrollSpeed", GuiMethods::setInteger<&PageList::setScrollSpeed>},
    {"getUpdateIdx", GuiMethods::getInteger<&PageList::getUpdateIdx>},
    {"rollForward", GuiMethods::call<&PageList::rollForward>},
    {"rollBackward", GuiMethods::call<&PageList::rollBackward>},
};
const engine2d::ScriptFunctions kPageListMethods = kPageListMethodList;

} // namespace gui_lua
