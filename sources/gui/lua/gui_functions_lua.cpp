#include "gui/lua/gui_functions_lua.h"

#include "gui/action/ActionNode.h"
#include "gui/action/ResetAction.h"
#include "gui/graphic/texture/CAnimTexture.h"
#include "gui/graphic/texture/CTexture.h"
#include "gui/graphic/texture/texture_factories.h"
#include "gui/image/Image.h"
#include "gui/image/Scale9Image.h"
#include "gui/image/Skin.h"
#include "gui/lua/gui_method_templates.h"
#include "gui/manager/UIManager.h"
#include "gui/manager/ui_settings.h"
#include "gui/text/LabelImage.h"
#include "gui/text/TextImage.h"
#include "gui/widget/Widget.h"
#include "gui/widget/widget_settings.h"

#include "core/director/SGDirector.h"
#include "core/log/SGLog.h"
#include "core/platform/SGFileUtils.h"
#include "core/textures/SGTexture2D.h"
#include "scripting/lua/SGLuaStack.h"

#include <tolua++.h>

#include <memory>

namespace gui_lua
{

namespace
{

using gui::UIManager;

float checkFloat(lua_State* L, int index)
{
    return static_cast<float>(checkNumber(L, index));
}

int checkInt(lua_State* L, int index)
{
    return static_cast<int>(checkInteger(L, index));
}

int toSGPoint(lua_State* L)
{
    int nextIndex = 0;
    const engine2d::SGPoint point =
        engine2d::SGDirector::sharedDirector()->convertToGL(checkPoint(L, 1, nextIndex));
    lua_pushnumber(L, point.x);
    lua_pushnumber(L, point.y);
    return 2;
}

// Runs a script file and gives its first result; the file name when it does not load or
// run, nothing when it cannot be read.
int import(lua_State* L)
{
    const std::string fileName = checkString(L, 1);
    size_t size = 0;
    std::unique_ptr<unsigned char[]> bytes(
        engine2d::SGFileUtils::sharedFileUtils()->getFileData(fileName.c_str(), "rb", &size));
    if (bytes == nullptr)
    {
        return 0;
    }
    const int base = lua_gettop(L);
    if (engine2d::SGLuaStack::loadChunk(L, reinterpret_cast<const char*>(bytes.get()), size,
                                        fileName.c_str()) != 0)
    {
        engine2d::SGLogFormat("gui.import %s: %s", fileName.c_str(), lua_tostring(L, -1));
        lua_settop(L, base);
        lua_pushstring(L, fileName.c_str());
        return 1;
    }
    engine2d::SGLuaStack::callFunctionWithTraceback(L, 0, false);
    // A failed call pops what it used; a good one leaves its result.
    if (lua_gettop(L) != base + 1)
    {
        lua_settop(L, base);
        lua_pushstring(L, fileName.c_str());
    }
    return 1;
}

int setScaleFactor(lua_State* L)
{
    gui::setScaleFactor(checkFloat(L, 1));
    return 0;
}

int setHitDelta(lua_State* L)
{
    gui::setHitDelta(checkInt(L, 1));
    return 0;
}

int setRootWidgetRect(lua_State* L)
{
    gui::setRootWidgetRect(
        engine2d::SGRect(checkFloat(L, 1), checkFloat(L, 2), checkFloat(L, 3), checkFloat(L, 4)));
    return 0;
}

int getRootWidgetRect(lua_State* L)
{
    const engine2d::SGRect& rect = gui::getRootWidgetRect();
    lua_pushnumber(L, rect.origin.x);
    lua_pushnumber(L, rect.origin.y);
    lua_pushnumber(L, rect.size.width);
    lua_pushnumber(L, rect.size.height);
    return 4;
}

int getRootWidgetSize(lua_State* L)
{
    const engine2d::SGRect& rect = gui::getRootWidgetRect();
    lua_pushnumber(L, rect.size.width);
    lua_pushnumber(L, rect.size.height);
    return 2;
}

int getRootWidgetPos(lua_State* L)
{
    const engine2d::SGRect& rect = gui::getRootWidgetRect();
    lua_pushnumber(L, rect.origin.x);
    lua_pushnumber(L, rect.origin.y);
    return 2;
}

int setGuiFps(lua_State* L)
{
    gui::setGuiFps(checkFloat(L, 1));
    return 0;
}

int getGuiFps(lua_State* L)
{
    lua_pushnumber(L, gui::getGuiFps());
    return 1;
}

int setFontCacheSize(lua_State* L)
{
    gui::setFontCacheSize(checkInt(L, 1), checkInt(L, 2), checkInt(L, 3), checkInt(L, 4));
    return 0;
}

int getFontCacheCount(lua_State* L)
{
    lua_pushinteger(L, UIManager::sharedManager()->getFontCacheCount(checkInt(L, 1)));
    return 1;
}

int init(lua_State* L)
{
    UIManager::sharedManager()->init(checkString(L, 1));
    return 0;
}

int uninit(lua_State*)
{
    UIManager::sharedManager()->uninit();
    return 0;
}

int createAnimTexture(lua_State* L)
{
    pushHandle(L, gui::createAnimTexture(checkInt(L, 1), checkInt(L, 2), checkInt(L, 3)),
               kTextureClass);
    return 1;
}

int createTexture(lua_State* L)
{
    const std::string name = checkString(L, 1);
    gui::CTexture* texture = nullptr;
    switch (lua_gettop(L))
    {
    case 2:
    {
        tolua_Error error;
        engine2d::SGTexture2D* engineTexture = nullptr;
        if (tolua_isusertype(L, 2, "SGTexture2D", 0, &error))
        {
            engineTexture = static_cast<engine2d::SGTexture2D*>(tolua_tousertype(L, 2, nullptr));
        }
        texture = gui::createTexture(name, engineTexture);
        break;
    }
    case 3:
        texture = gui::createTexture(name, checkInt(L, 2), checkInt(L, 3));
        break;
    default:
        texture = gui::createTexture(name);
        break;
    }
    pushHandle(L, texture, kTextureClass);
    return 1;
}

int findTexture(lua_State* L)
{
    pushHandle(L, UIManager::sharedManager()->findTexture(checkString(L, 1)), kTextureClass);
    return 1;
}

int addTexture(lua_State* L)
{
    gui::ITexture* texture = optObject<gui::ITexture>(L, 1, kTextureClass);
    UIManager::sharedManager()->addTexture(texture, checkString(L, 2));
    return 0;
}

int createSkin(lua_State* L)
{
    pushHandle(L, gui::Skin::create(), kSkinClass);
    return 1;
}

int createImage(lua_State* L)
{
    gui::ITexture* texture = optObject<gui::ITexture>(L, 1, kTextureClass);
    gui::Pixmap pixmap;
    if (lua_isnoneornil(L, 2))
    {
        pixmap.width = texture != nullptr ? texture->getWidth() : 0;
        pixmap.height = texture != nullptr ? texture->getHeight() : 0;
    }
    else
    {
        pixmap = *checkValue<gui::Pixmap>(L, 2, "gui.Pixmap");
    }
    pushHandle(L, gui::Image::create(texture, pixmap), kImageClass);
    return 1;
}

int createColorImage(lua_State* L)
{
    pushHandle(L, UIManager::sharedManager()->createColorImage(), kImageClass);
    return 1;
}

int createScale9Image(lua_State* L)
{
    gui::ITexture* texture = optObject<gui::ITexture>(L, 1, kTextureClass);
    const gui::Pixmap& pixmap = *checkValue<gui::Pixmap>(L, 2, "gui.Pixmap");
    const gui::Square& insets = *checkValue<gui::Square>(L, 3, "gui.Square");
    pushHandle(L, gui::Scale9Image::create(texture, pixmap, insets), kImageClass);
    return 1;
}

int createTextImage(lua_State* L)
{
    pushHandle(L, gui::TextImage::create(), kTextImageClass);
    return 1;
}

int createLabelImage(lua_State* L)
{
    pushHandle(L, gui::LabelImage::create(), kLabelImageClass);
    return 1;
}

int createActionNode(lua_State* L)
{
    gui::Widget* widget = checkObject<gui::Widget>(L, 1, kWidgetClass);
    engine2d::SGLuaStack::fromState(L)->pushSGObject(gui::ActionNode::create(widget), "SGNode");
    return 1;
}

int createResetAction(lua_State* L)
{
    gui::Widget* widget = checkObject<gui::Widget>(L, 1, kWidgetClass);
    engine2d::SGLuaStack::fromState(L)->pushSGObject(gui::ResetAction::create(widget),
                                                     "SGFiniteTimeAction");
    return 1;
}

// A light handle as an object handle with the named metatable; nothing for a full userdata,
// and nil (with a log line) for a name that is no class of the module: a value type's metatable
// would read past the handle's pointer, and a handle without a class's collector is never
// released.
int castWidget(lua_State* L)
{
    if (lua_getmetatable(L, 1))
    {
        return 0;
    }
    const std::string className = checkString(L, 2);
    pushHandle(L, toLightWidget(L, 1), className.c_str());
    return 1;
}

int getMetatable(lua_State* L)
{
    luaL_getmetatable(L, checkString(L, 1).c_str());
    return 1;
}

// The widget of a light handle, or null for a full userdata, a stale pointer or nil.
gui::Widget* lightWidget(lua_State* L)
{
    if (lua_getmetatable(L, 1))
    {
        lua_pop(L, 1);
        return nullptr;
    }
    return static_cast<gui::Widget*>(toLightWidget(L, 1));
}

int getWidgetName(lua_State* L)
{
    gui::Widget* widget = lightWidget(L);
    if (widget == nullptr)
    {
        return 0;
    }
    lua_pushstring(L, widget->getName().c_str());
    return 1;
}

int getUserData(lua_State* L)
{
    gui::Widget* widget = lightWidget(L);
    if (widget == nullptr)
    {
        return 0;
    }
    lua_pushinteger(L, widget->getUserData());
    return 1;
}

int hasStateImage(lua_State* L)
{
    gui::Widget* widget = lightWidget(L);
    const int state = checkInt(L, 2);
    if (widget == nullptr || widget->getSkin() == nullptr)
    {
        return 0;
    }
    lua_pushboolean(L, widget->getSkin()->getStateImage(state) != nullptr);
    return 1;
}

} // namespace

const luaL_Reg kModuleFunctions[] = {
    {"toSGPoint", toSGPoint},
    {"import", import},
    {"setScaleFactor", setScaleFactor},
    {"setHitDelta", setHitDelta},
    {"setRootWidgetRect", setRootWidgetRect},
    {"getRootWidgetRect", getRootWidgetRect},
    {"getRootWidgetSize", getRootWidgetSize},
    {"getRootWidgetPos", getRootWidgetPos},
    {"setGuiFps", setGuiFps},
    {"getGuiFps", getGuiFps},
    {"setFontCacheSize", setFontCacheSize},
    {"getFontCacheCount", getFontCacheCount},
    {"init", init},
    {"uninit", uninit},
    {"createAnimTexture", createAnimTexture},
    {"createTexture", createTexture},
    {"findTexture", findTexture},
    {"addTexture", addTexture},
    {"createSkin", createSkin},
    {"createImage", createImage},
    {"createColorImage", createColorImage},
    {"createScale9Image", createScale9Image},
    {"createTextImage", createTextImage},
    {"createLabelImage", createLabelImage},
    {"createActionNode", createActionNode},
    {"createResetAction", createResetAction},
    {"castWidget", castWidget},
    {"getMetatable", getMetatable},
    {"getWidgetName", getWidgetName},
    {"getUserData", getUserData},
    {"hasStateImage", hasStateImage},
    {nullptr, nullptr},
};

} // namespace gui_lua
