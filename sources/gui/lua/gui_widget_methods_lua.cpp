/*
 * Binds gui::Widget's methods to Lua through a table that pairs each script name with a C
 * function. Most entries come from the GuiMethods templates; functions are written out here where
 * a call takes an optional isScaled flag, returns several values or needs its own conversion. Each
 * written-out function gets self and its arguments through GuiArgs, calls the widget and returns
 * the number of results it pushed. The geometry getters share scaledGetterArgs, which tries a
 * cheap handle check before the full one. The two listener functions take the widget as a
 * parameter, so the handler bookkeeping does not depend on how self was checked.
 */
#include "gui/lua/gui_methods_lua.h"

#include "gui/image/IImage.h"
#include "gui/lua/GuiArgs.h"
#include "gui/lua/gui_class_names.h"
#include "gui/lua/gui_functions_lua.h"
#include "gui/scroll/Scroll.h"
#include "gui/widget/Widget.h"
#include "scripting/lua/kit/listeners.h"
#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/kit/self_alone.h"
#include "scripting/lua/tolua_fix.h"

namespace gui_lua
{

namespace
{

using gui::Widget;

int setPosition(lua_State* L)
{
    // Argument 1 is self, so the method's own arguments start at index 2.
    const GuiArgs args(L);
    Widget* widget = args.self<Widget>();
    int flagIndex = 0;
    // point() sets flagIndex to the argument where the isScaled flag is to be read, so it has to
    // run before flag() does.
    const engine2d::SGPoint position = args.point(2, flagIndex);
    widget->setPosition(position, args.flag(flagIndex, true));
    return 0;
}

// A getter's widget and its isScaled flag, which may follow self (default true). Self alone,
// the frequent call, is read by its cached handle check; any other call takes the full checks,
// which raise its errors. Each getter passes a cache of its own.
struct ScaledGetterArgs
{
    Widget* widget;
    bool isScaled;
};

ScaledGetterArgs scaledGetterArgs(lua_State* L, engine2d::HandleCheckCache& cache)
{
    // A null result is no error yet: it only means that this call has to go through the full
    // checks below.
    if (Widget* widget = engine2d::handleSelfAlone<Widget>(cache, L))
    {
        // Has to stay the same default as the one given to flag() below, or a call with self alone
        // would mean something else depending on the path it took.
        return {widget, true};
    }
    const GuiArgs args(L);
    Widget* widget = args.self<Widget>();
    return {widget, args.flag(2, true)};
}

int getPosition(lua_State* L)
{
    // Static, so that what the handle check learned in one call is there for the next.
    static engine2d::HandleCheckCache cache;
    const auto [widget, isScaled] = scaledGetterArgs(L, cache);
    const engine2d::SGPoint position = widget->getPosition(isScaled);
    return engine2d::pushPair(L, position.x, position.y);
}

// Pushes x and y as two separate results instead of a table or a point value, as the other
// position getters do.
int getAbsPos(lua_State* L)
{
    static engine2d::HandleCheckCache cache;
    const auto [widget, isScaled] = scaledGetterArgs(L, cache);
    const engine2d::SGPoint position = widget->getAbsPos(isScaled);
    return engine2d::pushPair(L, position.x, position.y);
}

// Adds the height to y and leaves x alone. A widget at (10, 20) of size 30 × 40 gives (10, 60).
// Position and size are read with the same isScaled, as a sum of the two kinds of unit would mean
// nothing.
int getAbsPosLB(lua_State* L)
{
    static engine2d::HandleCheckCache cache;
    const auto [widget, isScaled] = scaledGetterArgs(L, cache);
    const engine2d::SGPoint position = widget->getAbsPos(isScaled);
    return engine2d::pushPair(L, position.x, position.y + widget->getSize(isScaled).height);
}

// Adds half the size to the absolute position: a widget at (10, 20) of size 30 × 40 gives (25,
// 40).
int getAbsCenter(lua_State* L)
{
    static engine2d::HandleCheckCache cache;
    const auto [widget, isScaled] = scaledGetterArgs(L, cache);
    const engine2d::SGPoint position = widget->getAbsPos(isScaled);
    const engine2d::SGSize size = widget->getSize(isScaled);
    return engine2d::pushPair(L, position.x + size.width * 0.5f, position.y + size.height * 0.5f);
}

int setSize(lua_State* L)
{
    const GuiArgs args(L);
    Widget* widget = args.self<Widget>();
    int flagIndex = 0;
    // As in setPosition, size() finds where the flag is, so the order of these two calls matters.
    const engine2d::SGSize size = args.size(2, flagIndex);
    widget->setSize(size, args.flag(flagIndex, true));
    return 0;
}

int getSize(lua_State* L)
{
    static engine2d::HandleCheckCache cache;
    const auto [widget, isScaled] = scaledGetterArgs(L, cache);
    const engine2d::SGSize size = widget->getSize(isScaled);
    return engine2d::pushPair(L, size.width, size.height);
}

int getName(lua_State* L)
{
    const GuiArgs args(L);
    // A reference is enough here, because Lua makes its own copy of the bytes. The length is
    // passed along, so a name with a zero byte in it arrives whole.
    const std::string& name = args.self<Widget>()->getName();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int setSkin(lua_State* L)
{
    const GuiArgs args(L);
    Widget* widget = args.self<Widget>();
    widget->setSkin(args.handle<gui::Skin>(2, kSkinClass, true));
    return 0;
}

int setColor(lua_State* L)
{
    const GuiArgs args(L);
    Widget* widget = args.self<Widget>();
    widget->setColor(args.colorBytes(2));
    return 0;
}

int setScrollThick(lua_State* L)
{
    const GuiArgs args(L);
    Widget* widget = args.self<Widget>();
    const auto thickness = static_cast<int>(args.integer(2));
    // The thickness takes one argument, so the flag has the fixed index 3 and needs no flagIndex.
    widget->setScrollThick(thickness, args.flag(3, true));
    return 0;
}

int setLocalMatrix(lua_State* L)
{
    const GuiArgs args(L);
    Widget* widget = args.self<Widget>();
    widget->setLocalMatrix(matrixOrNil(args, 2));
    return 0;
}

// Gives the script a bare pointer, or nil when the widget has no matrix. Light userdata is not
// collected or owned by Lua, so the pointer is good only as long as the widget's matrix stays
// where it is.
int getLocalMatrix(lua_State* L)
{
    const GuiArgs args(L);
    const float* matrix = args.self<Widget>()->getLocalMatrix();
    if (matrix == nullptr)
    {
        lua_pushnil(L);
    }
    else
    {
        // The const_cast is there because lua_pushlightuserdata takes a plain void pointer.
        lua_pushlightuserdata(L, const_cast<float*>(matrix));
    }
    return 1;
}

} // namespace

// Stores the Lua function at index 3 as an integer handler and registers that with the widget. The
// script gets the handler back and needs it for removeEventListener. When index 3 is not a
// function, nothing is stored and no value is returned, which a script sees as nil in an
// assignment.
int addEventListener(const GuiArgs& args, Widget* widget)
{
    lua_State* L = args.state();
    const auto eventId = static_cast<int>(args.integer(2));
    if (!lua_isfunction(L, 3))
    {
        return 0;
    }
    const int handler = engine2d::storeScriptHandler(L, 3);
    widget->addEventListener(eventId, handler);
    lua_pushinteger(L, handler);
    return 1;
}

// Expects the handler that addEventListener returned.
int removeEventListener(const GuiArgs& args, Widget* widget)
{
    const auto handler = static_cast<int>(args.integer(2));
    // The widget lets go of the handler before the function is released, so it never holds a
    // handler whose function is already gone.
    widget->removeEventListener(handler);
    toluafix_release_function(args.state(), handler);
    return 0;
}

namespace
{

// Checks that self is a Widget and leaves the rest to the shared function above.
int widgetAddEventListener(lua_State* L)
{
    const GuiArgs args(L);
    return addEventListener(args, args.self<Widget>());
}

int widgetRemoveEventListener(lua_State* L)
{
    const GuiArgs args(L);
    return removeEventListener(args, args.self<Widget>());
}

// A full userdata with a metatable is a handle; any other userdata is a bare pointer.
int equal(lua_State* L)
{
    const GuiArgs args(L);
    Widget* widget = args.self<Widget>();
    const void* other = nullptr;
    // lua_type gives LUA_TUSERDATA for full userdata only. lua_getmetatable pushes the metatable
    // when there is one and nothing otherwise, so the pop belongs inside this branch.
    if (lua_type(L, 2) == LUA_TUSERDATA && lua_getmetatable(L, 2))
    {
        lua_pop(L, 1);
        other = engine2d::handleObject(L, 2);
    }
    else if (lua_isuserdata(L, 2))
    {
        other = lua_touserdata(L, 2);
    }
    // The widget is converted to its SGObject base before the comparison, because a base part may
    // lie at another address than the whole object.
    lua_pushboolean(L, other != nullptr && other == static_cast<engine2d::SGObject*>(widget));
    return 1;
}

} // namespace

// The strings are the names scripts call, so changing one breaks its callers. The five getters
// that read their arguments through scaledGetterArgs are entered with guardedFunction, the others
// as plain pairs.
const engine2d::ScriptFunction kWidgetMethodList[] = {
    {"setName", GuiMethods::setString<&Widget::setName>},
    {"getName", getName},
    {"setSkin", setSkin},
    {"getSkin", GuiMethods::getObject<&Widget::getSkin, kSkinClass>},
    {"setPosition", setPosition},
    engine2d::guardedFunction<getPosition>("getPosition"),
    engine2d::guardedFunction<getAbsPos>("getAbsPos"),
    engine2d::guardedFunction<getAbsPosLB>("getAbsPosLB"),
    engine2d::guardedFunction<getAbsCenter>("getAbsCenter"),
    {"setSize", setSize},
    engine2d::guardedFunction<getSize>("getSize"),
    {"addWidget", GuiMethods::setObject<&Widget::addWidget>},
    {"removeWidget", GuiMethods::setObject<&Widget::removeWidget>},
    {"getChecked", GuiMethods::getBoolean<&Widget::getChecked>},
    {"getVisible", GuiMethods::getBoolean<&Widget::getVisible>},
    {"getSelfVisible", GuiMethods::getBoolean<&Widget::getSelfVisible>},
    {"getChildVisible", GuiMethods::getBoolean<&Widget::getChildVisible>},
    {"getEnabled", GuiMethods::getBoolean<&Widget::getEnabled>},
    {"getPopup", GuiMethods::getBoolean<&Widget::getPopup>},
    {"getTransparent", GuiMethods::getBoolean<&Widget::getTransparent>},
    {"getHollowed", GuiMethods::getBoolean<&Widget::getHollowed>},
    {"setChecked", GuiMethods::setBoolean<&Widget::setChecked>},
    {"setVisible", GuiMethods::setBoolean<&Widget::setVisible>},
    {"setSelfVisible", GuiMethods::setBoolean<&Widget::setSelfVisible>},
    {"setChildVisible", GuiMethods::setBoolean<&Widget::setChildVisible>},
    {"setEnabled", GuiMethods::setBoolean<&Widget::setEnabled>},
    {"setPopup", GuiMethods::setBoolean<&Widget::setPopup>},
    {"setTransparent", GuiMethods::setBoolean<&Widget::setTransparent>},
    {"setHollowed", GuiMethods::setBoolean<&Widget::setHollowed>},
    {"addEventListener", widgetAddEventListener},
    {"removeEventListener", widgetRemoveEventListener},
    {"equal", equal},
    {"setUserData", GuiMethods::setInteger<&Widget::setUserData>},
    {"getUserData", GuiMethods::getInteger<&Widget::getUserData>},
    {"setColor", setColor},
    {"getScrollWidget", GuiMethods::getObject<&Widget::getScrollWidget, kWidgetClass>},
    {"enableVScroll", GuiMethods::call<&Widget::enableVScroll>},
    {"enableHScroll", GuiMethods::call<&Widget::enableHScroll>},
    {"setScrollTrackImage", GuiMethods::setObject<&Widget::setScrollTrackImage>},
    {"setScrollThumbImage", GuiMethods::setObject<&Widget::setScrollThumbImage>},
    {"setScrollThick", setScrollThick},
    {"setLocalMatrix", setLocalMatrix},
    {"getLocalMatrix", getLocalMatrix},
    {"getParent", GuiMethods::getObject<&Widget::getParent, kWidgetClass>},
    {"bringToTop", GuiMethods::call<&Widget::bringToTop>},
    {"bringToBottom", GuiMethods::call<&Widget::bringToBottom>},
    {"Invalid", GuiMethods::call<&Widget::Invalid>},
    {"InvalidChild", GuiMethods::call<&Widget::InvalidChild>},
    {"onInvalid", GuiMethods::call<&Widget::onInvalid>},
    {"onInvalidChild", GuiMethods::call<&Widget::onInvalidChild>},
};
const engine2d::ScriptFunctions kWidgetMethods = kWidgetMethodList;

} // namespace gui_lua
