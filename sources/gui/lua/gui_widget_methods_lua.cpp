#include "gui/lua/gui_methods_lua.h"

#include "gui/lua/gui_functions_lua.h"

#include "gui/image/IImage.h"
#include "gui/lua/gui_method_templates.h"
#include "gui/scroll/Scroll.h"
#include "gui/widget/Widget.h"
#include "scripting/lua/tolua_fix.h"

namespace gui_lua
{

namespace
{

using gui::Widget;

int setPosition(lua_State* L)
{
    Widget* widget = self<Widget>(L);
    int flagIndex = 0;
    const engine2d::SGPoint position = checkPoint(L, 2, flagIndex);
    widget->setPosition(position, optFlag(L, flagIndex));
    return 0;
}

int pushPoint(lua_State* L, float x, float y)
{
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    return 2;
}

int getPosition(lua_State* L)
{
    const engine2d::SGPoint position = self<Widget>(L)->getPosition(optFlag(L, 2));
    return pushPoint(L, position.x, position.y);
}

int getAbsPos(lua_State* L)
{
    const engine2d::SGPoint position = self<Widget>(L)->getAbsPos(optFlag(L, 2));
    return pushPoint(L, position.x, position.y);
}

int getAbsPosLB(lua_State* L)
{
    Widget* widget = self<Widget>(L);
    const bool isScaled = optFlag(L, 2);
    const engine2d::SGPoint position = widget->getAbsPos(isScaled);
    return pushPoint(L, position.x, position.y + widget->getSize(isScaled).height);
}

int getAbsCenter(lua_State* L)
{
    Widget* widget = self<Widget>(L);
    const bool isScaled = optFlag(L, 2);
    const engine2d::SGPoint position = widget->getAbsPos(isScaled);
    const engine2d::SGSize size = widget->getSize(isScaled);
    return pushPoint(L, position.x + size.width * 0.5f, position.y + size.height * 0.5f);
}

int setSize(lua_State* L)
{
    Widget* widget = self<Widget>(L);
    int flagIndex = 0;
    const engine2d::SGSize size = checkSize(L, 2, flagIndex);
    widget->setSize(size, optFlag(L, flagIndex));
    return 0;
}

int getSize(lua_State* L)
{
    const engine2d::SGSize size = self<Widget>(L)->getSize(optFlag(L, 2));
    return pushPoint(L, size.width, size.height);
}

int getName(lua_State* L)
{
    const std::string& name = self<Widget>(L)->getName();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int setSkin(lua_State* L)
{
    Widget* widget = self<Widget>(L);
    widget->setSkin(optObject<gui::Skin>(L, 2, kSkinClass));
    return 0;
}

int setColor(lua_State* L)
{
    Widget* widget = self<Widget>(L);
    widget->setColor(checkColorBytes(L, 2));
    return 0;
}

int setScrollThick(lua_State* L)
{
    Widget* widget = self<Widget>(L);
    const auto thickness = static_cast<int>(checkInteger(L, 2));
    widget->setScrollThick(thickness, optFlag(L, 3));
    return 0;
}

int setLocalMatrix(lua_State* L)
{
    Widget* widget = self<Widget>(L);
    widget->setLocalMatrix(checkMatrixOrNil(L, 2));
    return 0;
}

int getLocalMatrix(lua_State* L)
{
    const float* matrix = self<Widget>(L)->getLocalMatrix();
    if (matrix == nullptr)
    {
        lua_pushnil(L);
    }
    else
    {
        lua_pushlightuserdata(L, const_cast<float*>(matrix));
    }
    return 1;
}

} // namespace

int addEventListener(lua_State* L, Widget* widget)
{
    const auto eventId = static_cast<int>(checkInteger(L, 2));
    if (!lua_isfunction(L, 3))
    {
        return 0;
    }
    const int handler = toluafix_store_function(L, 3, 0);
    widget->addEventListener(eventId, handler);
    lua_pushinteger(L, handler);
    return 1;
}

int removeEventListener(lua_State* L, Widget* widget)
{
    const auto handler = static_cast<int>(checkInteger(L, 2));
    widget->removeEventListener(handler);
    toluafix_release_function(L, handler);
    return 0;
}

namespace
{

int widgetAddEventListener(lua_State* L)
{
    return addEventListener(L, self<Widget>(L));
}

int widgetRemoveEventListener(lua_State* L)
{
    return removeEventListener(L, self<Widget>(L));
}

// A full userdata with a metatable is a handle; any other userdata is a bare pointer.
int equal(lua_State* L)
{
    Widget* widget = self<Widget>(L);
    const void* other = nullptr;
    if (lua_type(L, 2) == LUA_TUSERDATA && lua_getmetatable(L, 2))
    {
        lua_pop(L, 1);
        other = toHandleObject(L, 2);
    }
    else if (lua_isuserdata(L, 2))
    {
        other = lua_touserdata(L, 2);
    }
    lua_pushboolean(L, other != nullptr && other == static_cast<engine2d::SGObject*>(widget));
    return 1;
}

} // namespace

const luaL_Reg kWidgetMethods[] = {
    {"setName", setStringMethod<&Widget::setName>},
    {"getName", getName},
    {"setSkin", setSkin},
    {"getSkin", getObjectMethod<&Widget::getSkin, kSkinClass>},
    {"setPosition", setPosition},
    {"getPosition", getPosition},
    {"getAbsPos", getAbsPos},
    {"getAbsPosLB", getAbsPosLB},
    {"getAbsCenter", getAbsCenter},
    {"setSize", setSize},
    {"getSize", getSize},
    {"addWidget", setObjectMethod<&Widget::addWidget>},
    {"removeWidget", setObjectMethod<&Widget::removeWidget>},
    {"getChecked", getBooleanMethod<&Widget::getChecked>},
    {"getVisible", getBooleanMethod<&Widget::getVisible>},
    {"getSelfVisible", getBooleanMethod<&Widget::getSelfVisible>},
    {"getChildVisible", getBooleanMethod<&Widget::getChildVisible>},
    {"getEnabled", getBooleanMethod<&Widget::getEnabled>},
    {"getPopup", getBooleanMethod<&Widget::getPopup>},
    {"getTransparent", getBooleanMethod<&Widget::getTransparent>},
    {"getHollowed", getBooleanMethod<&Widget::getHollowed>},
    {"setChecked", setBooleanMethod<&Widget::setChecked>},
    {"setVisible", setBooleanMethod<&Widget::setVisible>},
    {"setSelfVisible", setBooleanMethod<&Widget::setSelfVisible>},
    {"setChildVisible", setBooleanMethod<&Widget::setChildVisible>},
    {"setEnabled", setBooleanMethod<&Widget::setEnabled>},
    {"setPopup", setBooleanMethod<&Widget::setPopup>},
    {"setTransparent", setBooleanMethod<&Widget::setTransparent>},
    {"setHollowed", setBooleanMethod<&Widget::setHollowed>},
    {"addEventListener", widgetAddEventListener},
    {"removeEventListener", widgetRemoveEventListener},
    {"equal", equal},
    {"setUserData", setIntegerMethod<&Widget::setUserData>},
    {"getUserData", getIntegerMethod<&Widget::getUserData>},
    {"setColor", setColor},
    {"getScrollWidget", getObjectMethod<&Widget::getScrollWidget, kWidgetClass>},
    {"enableVScroll", callMethod<&Widget::enableVScroll>},
    {"enableHScroll", callMethod<&Widget::enableHScroll>},
    {"setScrollTrackImage", setObjectMethod<&Widget::setScrollTrackImage>},
    {"setScrollThumbImage", setObjectMethod<&Widget::setScrollThumbImage>},
    {"setScrollThick", setScrollThick},
    {"setLocalMatrix", setLocalMatrix},
    {"getLocalMatrix", getLocalMatrix},
    {"getParent", getObjectMethod<&Widget::getParent, kWidgetClass>},
    {"bringToTop", callMethod<&Widget::bringToTop>},
    {"bringToBottom", callMethod<&Widget::bringToBottom>},
    {"Invalid", callMethod<&Widget::Invalid>},
    {"InvalidChild", callMethod<&Widget::InvalidChild>},
    {"onInvalid", callMethod<&Widget::onInvalid>},
    {"onInvalidChild", callMethod<&Widget::onInvalidChild>},
    {nullptr, nullptr},
};

} // namespace gui_lua
