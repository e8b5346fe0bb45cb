/*
 * Implements the functions of the gui table that belong to no object: global settings, script
 * import, creation of textures, images and actions, and access to widgets that reach scripts as
 * light handles. Arguments start at index 1, as there is no self. Settings go to free functions in
 * gui or to the shared UIManager, while new resources are pushed as handles under their class
 * name; action objects are pushed through the engine's own Lua stack instead. Light handles carry
 * no class, so they are tested by lightWidget before use or turned into full handles by
 * castWidget.
 */
#include "gui/lua/gui_functions_lua.h"

#include "gui/action/ActionNode.h"
#include "gui/action/ResetAction.h"
#include "gui/graphic/texture/CAnimTexture.h"
#include "gui/graphic/texture/CTexture.h"
#include "gui/graphic/texture/texture_factories.h"
#include "gui/image/Image.h"
#include "gui/image/Scale9Image.h"
#include "gui/image/Skin.h"
#include "gui/lua/GuiArgs.h"
#include "gui/lua/gui_class_names.h"
#include "gui/manager/UIManager.h"
#include "gui/manager/ui_settings.h"
#include "gui/text/LabelImage.h"
#include "gui/text/TextImage.h"
#include "gui/widget/Widget.h"
#include "gui/widget/widget_settings.h"

#include "core/director/SGDirector.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/textures/SGTexture2D.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/ownership.h"

#include <memory>

namespace gui_lua
{

namespace
{

using gui::UIManager;

// Lua's default number is a double, so large whole values can lose their last digits here:
// 16777217 becomes 16777216.
float checkFloat(const GuiArgs& args, int index)
{
    return static_cast<float>(args.number(index));
}

int checkInt(const GuiArgs& args, int index)
{
    return static_cast<int>(args.integer(index));
}

// Takes a "gui.UIPoint" or two numbers but gives back two plain numbers, so a script writes local
// x, y = gui.toSGPoint(p).
int toSGPoint(lua_State* L)
{
    const GuiArgs args(L);
    int nextIndex = 0;
    const engine2d::SGPoint point =
        engine2d::SGDirector::sharedDirector()->convertToGL(args.point(1, nextIndex));
    lua_pushnumber(L, point.x);
    lua_pushnumber(L, point.y);
    return 2;
}

// Runs a script file and gives its first result; the file name when it does not load or
// run, nothing when it cannot be read.
int import(lua_State* L)
{
    const GuiArgs args(L);
    const std::string fileName = args.string(1);
    const engine2d::ByteBuffer bytes =
        engine2d::SGFileUtils::sharedFileUtils()->getFileData(fileName.c_str(), "rb");
    // Only the length is tested, so a file without any bytes is treated like one that could not be
    // read. A script sees no result in this case, which differs from the file name it gets for a
    // broken script.
    if (bytes.empty())
    {
        return 0;
    }
    // The height before the chunk is loaded. It is the mark for telling success from failure after
    // the call and for dropping leftovers.
    const int base = lua_gettop(L);
    if (engine2d::SGLuaStack::loadChunk(L, bytes.chars(), bytes.size(), fileName.c_str()) != 0)
    {
        // The loader's message is on top of the stack, so it has to be logged before lua_settop
        // removes it.
        engine2d::SGLogError("gui.import %s: %s", fileName.c_str(), lua_tostring(L, -1));
        lua_settop(L, base);
        lua_pushstring(L, fileName.c_str());
        return 1;
    }
    // With only the file name passed in, base is 1 and the loaded chunk is at 2. A good call
    // replaces the chunk with its result, which leaves the top at 2, or base + 1; after a failed
    // one the top differs, and the file name is pushed in place of the result.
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
    const GuiArgs args(L);
    gui::setScaleFactor(checkFloat(args, 1));
    return 0;
}

int setHitDelta(lua_State* L)
{
    const GuiArgs args(L);
    gui::setHitDelta(checkInt(args, 1));
    return 0;
}

int setRootWidgetRect(lua_State* L)
{
    const GuiArgs args(L);
    gui::setRootWidgetRect(engine2d::SGRect(checkFloat(args, 1), checkFloat(args, 2),
                                            checkFloat(args, 3), checkFloat(args, 4)));
    return 0;
}

// Gives four separate results, x, y, width and height, not a table. getRootWidgetSize and
// getRootWidgetPos give the two halves of the same rectangle.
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
    const GuiArgs args(L);
    gui::setGuiFps(checkFloat(args, 1));
    return 0;
}

int getGuiFps(lua_State* L)
{
    lua_pushnumber(L, gui::getGuiFps());
    return 1;
}

// Needs all four integers; none of them has a default.
int setFontCacheSize(lua_State* L)
{
    const GuiArgs args(L);
    gui::setFontCacheSize(checkInt(args, 1), checkInt(args, 2), checkInt(args, 3),
                          checkInt(args, 4));
    return 0;
}

int getFontCacheCount(lua_State* L)
{
    const GuiArgs args(L);
    lua_pushinteger(L, UIManager::sharedManager()->getFontCacheCount(checkInt(args, 1)));
    return 1;
}

int init(lua_State* L)
{
    const GuiArgs args(L);
    UIManager::sharedManager()->init(args.string(1));
    return 0;
}

// Reads no arguments, so the state stays unnamed and no GuiArgs is made.
int uninit(lua_State*)
{
    UIManager::sharedManager()->uninit();
    return 0;
}

int createAnimTexture(lua_State* L)
{
    const GuiArgs args(L);
    engine2d::pushHandle(
        L, gui::createAnimTexture(checkInt(args, 1), checkInt(args, 2), checkInt(args, 3)),
        kTextureClass);
    return 1;
}

int createTexture(lua_State* L)
{
    const GuiArgs args(L);
    const std::string name = args.string(1);
    gui::CTexture* texture = nullptr;
    // The number of arguments alone picks the form, and an explicit nil counts. One argument, or
    // more than three, uses just the name; three read two integers after it.
    switch (lua_gettop(L))
    {
    case 2:
    {
        // engineObject gives null for a value that is no SGTexture2D, so createTexture("a", nil)
        // and createTexture("a", 5) both call this overload with a null texture and do not fall
        // back to the form with the name alone.
        texture =
            gui::createTexture(name, args.engineObject<engine2d::SGTexture2D>(2, "SGTexture2D"));
        break;
    }
    case 3:
        texture = gui::createTexture(name, checkInt(args, 2), checkInt(args, 3));
        break;
    default:
        texture = gui::createTexture(name);
        break;
    }
    engine2d::pushHandle(L, texture, kTextureClass);
    return 1;
}

int findTexture(lua_State* L)
{
    const GuiArgs args(L);
    engine2d::pushHandle(L, UIManager::sharedManager()->findTexture(args.string(1)), kTextureClass);
    return 1;
}

// The texture comes first and its name second. findTexture later takes a name to look a texture up
// in the same manager.
int addTexture(lua_State* L)
{
    const GuiArgs args(L);
    gui::ITexture* texture = args.handle<gui::ITexture>(1, kTextureClass, true);
    UIManager::sharedManager()->addTexture(texture, args.string(2));
    return 0;
}

int createSkin(lua_State* L)
{
    engine2d::pushHandle(L, gui::Skin::create(), kSkinClass);
    return 1;
}

int createImage(lua_State* L)
{
    const GuiArgs args(L);
    gui::ITexture* texture = args.handle<gui::ITexture>(1, kTextureClass, true);
    gui::Pixmap pixmap;
    // Without a pixmap, or with nil, the image spans the whole texture: a 64 by 32 texture gives a
    // width of 64 and a height of 32. The texture itself may be null, in which case both are 0.
    // The pixmap's other fields keep their default values.
    if (lua_isnoneornil(L, 2))
    {
        pixmap.width = texture != nullptr ? texture->getWidth() : 0;
        pixmap.height = texture != nullptr ? texture->getHeight() : 0;
    }
    else
    {
        pixmap = *args.value<gui::Pixmap>(2, kPixmapType);
    }
    engine2d::pushHandle(L, gui::Image::create(texture, pixmap), kImageClass);
    return 1;
}

int createColorImage(lua_State* L)
{
    engine2d::pushHandle(L, UIManager::sharedManager()->createColorImage(), kImageClass);
    return 1;
}

// Unlike createImage, this has no fallback for a missing pixmap. The result is pushed as a plain
// "gui.Image", so scripts use it through the same methods as other images.
int createScale9Image(lua_State* L)
{
    const GuiArgs args(L);
    gui::ITexture* texture = args.handle<gui::ITexture>(1, kTextureClass, true);
    const gui::Pixmap& pixmap = *args.value<gui::Pixmap>(2, kPixmapType);
    const gui::Square& insets = *args.value<gui::Square>(3, kSquareType);
    engine2d::pushHandle(L, gui::Scale9Image::create(texture, pixmap, insets), kImageClass);
    return 1;
}

int createTextImage(lua_State* L)
{
    engine2d::pushHandle(L, gui::TextImage::create(), kTextImageClass);
    return 1;
}

int createLabelImage(lua_State* L)
{
    engine2d::pushHandle(L, gui::LabelImage::create(), kLabelImageClass);
    return 1;
}

int createActionNode(lua_State* L)
{
    const GuiArgs args(L);
    gui::Widget* widget = args.handle<gui::Widget>(1, kWidgetClass);
    // An action node is an engine object, not a gui handle, so it is pushed under the engine's
    // type name "SGNode" and does not get a metatable of this module.
    engine2d::SGLuaStack::fromState(L)->pushSGObject(gui::ActionNode::create(widget), "SGNode");
    return 1;
}

int createResetAction(lua_State* L)
{
    const GuiArgs args(L);
    gui::Widget* widget = args.handle<gui::Widget>(1, kWidgetClass);
    engine2d::SGLuaStack::fromState(L)->pushSGObject(gui::ResetAction::create(widget),
                                                     "SGFiniteTimeAction");
    return 1;
}

// A light handle as an object handle with the named metatable; nothing for a full userdata,
// and nil (with a log line) for a name that is no handle class: a value type's metatable
// would read past the handle's pointer, and a handle without a class's collector is never
// released.
int castWidget(lua_State* L)
{
    const GuiArgs args(L);
    // lua_getmetatable pushes the metatable when there is one. Nothing pops it here because
    // returning 0 tells Lua to discard whatever is on the stack. Strings share a metatable in Lua,
    // so a string as the first argument ends here too.
    if (lua_getmetatable(L, 1))
    {
        return 0;
    }
    const std::string className = args.string(2);
    // The address alone is not enough to make a handle: lightWidget gives null for a widget that
    // has ended, so a pointer kept too long by a script is not wrapped.
    engine2d::pushHandle(L, args.lightWidget(1), className.c_str());
    return 1;
}

int getMetatable(lua_State* L)
{
    const GuiArgs args(L);
    // Looks the name up in Lua's registry, where the class metatables are kept; a name with no
    // entry gives nil.
    luaL_getmetatable(L, args.string(1).c_str());
    return 1;
}

// The widget of a light handle in argument 1, or null for a full userdata, a stale pointer
// or nil.
gui::Widget* lightWidget(const GuiArgs& args)
{
    lua_State* L = args.state();
    if (lua_getmetatable(L, 1))
    {
        // Takes the metatable off again so that the stack is as the caller left it. When the test
        // fails, nothing was pushed and there is nothing to pop.
        lua_pop(L, 1);
        return nullptr;
    }
    return args.lightWidget(1);
}

int getWidgetName(lua_State* L)
{
    const GuiArgs args(L);
    gui::Widget* widget = lightWidget(args);
    if (widget == nullptr)
    {
        return 0;
    }
    lua_pushstring(L, widget->getName().c_str());
    return 1;
}

// Follows the rule of getWidgetName: no result for a widget that is gone, so a script gets nil and
// not a 0 that could be real data.
int getUserData(lua_State* L)
{
    const GuiArgs args(L);
    gui::Widget* widget = lightWidget(args);
    if (widget == nullptr)
    {
        return 0;
    }
    lua_pushinteger(L, widget->getUserData());
    return 1;
}

int hasStateImage(lua_State* L)
{
    const GuiArgs args(L);
    gui::Widget* widget = lightWidget(args);
    // Read before the widget is tested, so a bad state argument raises an error even when the
    // widget is gone.
    const int state = checkInt(args, 2);
    // A widget that is gone or has no skin gives no result, while a skin without an image for the
    // state gives false. Both count as false in a Lua condition, but only the second compares
    // equal to false.
    if (widget == nullptr || widget->getSkin() == nullptr)
    {
        return 0;
    }
    lua_pushboolean(L, widget->getSkin()->getStateImage(state) != nullptr);
    return 1;
}

} // namespace

const engine2d::ScriptFunction kModuleFunctionList[] = {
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
};
const engine2d::ScriptFunctions kModuleFunctions = kModuleFunctionList;

} // namespace gui_lua
