#include "gui/lua/gui_lua_args.h"

#include "core/log/SGLog.h"
#include "gui/widget/Widget.h"
#include "scripting/lua/lua_numbers.h"

#include <cstring>

namespace gui_lua
{

namespace
{

// Whether the value on top of the stack is a class metatable of the module (it has the class
// key).
bool isClassMetatableOnTop(lua_State* L)
{
    if (!lua_istable(L, -1))
    {
        return false;
    }
    lua_pushstring(L, kClassKey);
    lua_rawget(L, -2);
    const bool isClass = lua_isstring(L, -1) != 0;
    lua_pop(L, 1);
    return isClass;
}

} // namespace

void pushHandle(lua_State* L, engine2d::SGObject* object, const char* className)
{
    if (object == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    luaL_getmetatable(L, className);
    if (!isClassMetatableOnTop(L))
    {
        // Without the class's __gc nothing would ever release the handle's reference.
        lua_pop(L, 1);
        engine2d::SGLogFormat("gui: \"%s\" is no class of the gui module; no handle made",
                              className);
        lua_pushnil(L);
        return;
    }
    auto** storage =
        static_cast<engine2d::SGObject**>(lua_newuserdata(L, sizeof(engine2d::SGObject*)));
    *storage = object;
    object->retain();
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
}

engine2d::SGObject* toHandleObject(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
    {
        return nullptr;
    }
    const bool isHandle = isClassMetatableOnTop(L);
    lua_pop(L, 1);
    if (!isHandle)
    {
        return nullptr;
    }
    return *static_cast<engine2d::SGObject**>(lua_touserdata(L, index));
}

engine2d::SGObject* toLightWidget(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TLIGHTUSERDATA)
    {
        return nullptr;
    }
    void* pointer = lua_touserdata(L, index);
    // The script may have kept the pointer past the widget's end: only a live one is used.
    if (!gui::Widget::isLive(pointer))
    {
        return nullptr;
    }
    return static_cast<gui::Widget*>(pointer);
}

bool optFlag(lua_State* L, int index, bool defaultValue)
{
    return lua_isboolean(L, index) ? lua_toboolean(L, index) != 0 : defaultValue;
}

bool checkBoolean(lua_State* L, int index)
{
    luaL_checktype(L, index, LUA_TBOOLEAN);
    return lua_toboolean(L, index) != 0;
}

namespace
{

bool hasMetatable(lua_State* L, int index, const char* typeName)
{
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
    {
        return false;
    }
    luaL_getmetatable(L, typeName);
    const bool isSame = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return isSame;
}

float checkFloat(lua_State* L, int index)
{
    return engine2d::luaNumberToFloat(luaL_checknumber(L, index));
}

uint8_t toByte(double value)
{
    return static_cast<uint8_t>(engine2d::luaNumberLow32Bits(value) & 0xFF);
}

uint8_t fractionToByte(double fraction)
{
    return engine2d::luaNumberTo<uint8_t>(fraction * 255.0);
}

// The colour value of newRGBAColor: four bytes without a metatable.
bool readColorValue(lua_State* L, int index, gui::Color& color)
{
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(gui::Color))
    {
        return false;
    }
    std::memcpy(&color, lua_touserdata(L, index), sizeof color);
    return true;
}

} // namespace

engine2d::SGPoint checkPoint(lua_State* L, int index, int& nextIndex)
{
    if (hasMetatable(L, index, "gui.UIPoint"))
    {
        nextIndex = index + 1;
        return *static_cast<engine2d::SGPoint*>(lua_touserdata(L, index));
    }
    nextIndex = index + 2;
    return engine2d::SGPoint(checkFloat(L, index), checkFloat(L, index + 1));
}

engine2d::SGSize checkSize(lua_State* L, int index, int& nextIndex)
{
    if (hasMetatable(L, index, "gui.UISize"))
    {
        nextIndex = index + 1;
        return *static_cast<engine2d::SGSize*>(lua_touserdata(L, index));
    }
    nextIndex = index + 2;
    return engine2d::SGSize(checkFloat(L, index), checkFloat(L, index + 1));
}

gui::Color checkColorBytes(lua_State* L, int index)
{
    gui::Color color{};
    if (readColorValue(L, index, color))
    {
        return color;
    }
    color.r = toByte(luaL_optnumber(L, index, 0));
    color.g = toByte(luaL_optnumber(L, index + 1, 0));
    color.b = toByte(luaL_optnumber(L, index + 2, 0));
    color.a = toByte(luaL_optnumber(L, index + 3, 255));
    return color;
}

gui::Color checkColorFractions(lua_State* L, int index)
{
    gui::Color color{};
    if (readColorValue(L, index, color))
    {
        return color;
    }
    color.r = fractionToByte(luaL_optnumber(L, index, 0));
    color.g = fractionToByte(luaL_optnumber(L, index + 1, 0));
    color.b = fractionToByte(luaL_optnumber(L, index + 2, 0));
    color.a = fractionToByte(luaL_optnumber(L, index + 3, 1));
    return color;
}

std::string checkString(lua_State* L, int index)
{
    size_t size = 0;
    const char* text = luaL_checklstring(L, index, &size);
    return std::string(text, size);
}

} // namespace gui_lua
