/*
 * Reads Lua arguments from the stack into strings, points, sizes, colours and widgets. A point or
 * size is either one userdata or two numbers, so those readers report through nextIndex where the
 * next argument starts. Both colour readers share color, which tries a packed colour value first
 * and otherwise converts up to four numbers.
 */
#include "gui/lua/GuiArgs.h"

#include "gui/lua/gui_class_names.h"
#include "gui/widget/Widget.h"
#include "core/support/lua_numbers.h"

#include <cstring>

namespace gui_lua
{

namespace
{

bool hasMetatable(lua_State* L, int index, const char* typeName)
{
    // lua_getmetatable pushes nothing when it fails, so this return leaves the stack balanced;
    // past it, two values must be popped.
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
    {
        return false;
    }
    luaL_getmetatable(L, typeName);
    const bool isSame = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return isSame;
}

uint8_t toByte(double value)
{
    // Wraps instead of clamping: 300 gives 44.
    return static_cast<uint8_t>(engine2d::luaNumberLow32Bits(value) & 0xFF);
}

uint8_t fractionToByte(double fraction)
{
    return engine2d::luaNumberTo<uint8_t>(fraction * 255.0);
}

// The colour value of newRGBAColor: four bytes without a metatable.
bool readColorValue(lua_State* L, int index, gui::Color& color)
{
    // The size is the only mark of a colour here, so any full userdata of four bytes is accepted.
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(gui::Color))
    {
        return false;
    }
    std::memcpy(&color, lua_touserdata(L, index), sizeof color);
    return true;
}

} // namespace

std::string GuiArgs::string(int index) const
{
    size_t size = 0;
    const char* bytes = text(index, size);
    // Built with the length, so zero bytes inside the Lua string are kept.
    return std::string(bytes, size);
}

engine2d::SGPoint GuiArgs::point(int index, int& nextIndex) const
{
    if (hasMetatable(state(), index, kUIPointType))
    {
        nextIndex = index + 1;
        return *static_cast<engine2d::SGPoint*>(lua_touserdata(state(), index));
    }
    // From index 2, two numbers move the next argument to 4; a userdata moves it to 3.
    nextIndex = index + 2;
    return engine2d::SGPoint(real(index), real(index + 1));
}

engine2d::SGSize GuiArgs::size(int index, int& nextIndex) const
{
    if (hasMetatable(state(), index, kUISizeType))
    {
        nextIndex = index + 1;
        return *static_cast<engine2d::SGSize*>(lua_touserdata(state(), index));
    }
    nextIndex = index + 2;
    return engine2d::SGSize(real(index), real(index + 1));
}

gui::Color GuiArgs::colorBytes(int index) const
{
    return color(index, toByte, 255);
}

gui::Color GuiArgs::colorFractions(int index) const
{
    return color(index, fractionToByte, 1);
}

gui::Color GuiArgs::color(int index, uint8_t (*toChannel)(double), double opaque) const
{
    gui::Color result{};
    if (readColorValue(state(), index, result))
    {
        return result;
    }
    // Missing channels become 0 and a missing alpha becomes opaque, which must be on the scale of
    // toChannel: 255 for toByte, 1 for fractionToByte.
    result.r = toChannel(optNumber(index, 0));
    result.g = toChannel(optNumber(index + 1, 0));
    result.b = toChannel(optNumber(index + 2, 0));
    result.a = toChannel(optNumber(index + 3, opaque));
    return result;
}

gui::Widget* GuiArgs::lightWidget(int index) const
{
    if (lua_type(state(), index) != LUA_TLIGHTUSERDATA)
    {
        return nullptr;
    }
    void* pointer = lua_touserdata(state(), index);
    // Light userdata is a bare address that can outlive its widget, so it is looked up before it
    // is used as one.
    if (!gui::Widget::isLive(pointer))
    {
        return nullptr;
    }
    return static_cast<gui::Widget*>(pointer);
}

} // namespace gui_lua
