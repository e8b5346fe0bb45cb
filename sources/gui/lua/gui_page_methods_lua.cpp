#include "gui/lua/gui_methods_lua.h"

#include "gui/button/RadioButton.h"
#include "gui/lua/gui_method_templates.h"
#include "gui/pages/PageList.h"
#include "gui/pages/TabNavigator.h"
#include "gui/scroll/Panel.h"
#include "gui/widgets/Frame.h"

namespace gui_lua
{

namespace
{

using namespace gui;

int addPage(lua_State* L)
{
    auto* navigator = self<TabNavigator>(L);
    auto* button = optObject<RadioButton>(L, 2, "gui.RadioButton");
    navigator->addPage(button, optObject<Panel>(L, 3, "gui.Panel"));
    return 0;
}

// Pages count from 1 in the scripts and from 0 in the list.
int setPageIdx(lua_State* L)
{
    auto* list = self<PageList>(L);
    list->setPageIdx(static_cast<int>(checkInteger(L, 2)) - 1);
    return 0;
}

int getPageIdx(lua_State* L)
{
    lua_pushinteger(L, self<PageList>(L)->getPageIdx() + 1);
    return 1;
}

int getFrame(lua_State* L)
{
    auto* list = self<PageList>(L);
    pushHandle(L, list->getFrame(static_cast<int>(checkInteger(L, 2)) - 1), kFrameClass);
    return 1;
}

} // namespace

const luaL_Reg kTabNavigatorMethods[] = {
    {"addPage", addPage},
    {"showPage", setIntegerMethod<&TabNavigator::showPage>},
    {nullptr, nullptr},
};

const luaL_Reg kPageListMethods[] = {
    {"setCount", setIntegerMethod<&PageList::setCount>},
    {"getCount", getIntegerMethod<&PageList::getCount>},
    {"setMaxCount", setIntegerMethod<&PageList::setMaxCount>},
    {"getMaxCount", getIntegerMethod<&PageList::getMaxCount>},
    {"setPageIdx", setPageIdx},
    {"getPageIdx", getPageIdx},
    {"getFrame", getFrame},
    {"setScrollSpeed", setIntegerMethod<&PageList::setScrollSpeed>},
    {"getUpdateIdx", getIntegerMethod<&PageList::getUpdateIdx>},
    {"rollForward", callMethod<&PageList::rollForward>},
    {"rollBackward", callMethod<&PageList::rollBackward>},
    {nullptr, nullptr},
};

} // namespace gui_lua
