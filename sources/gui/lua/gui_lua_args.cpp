/*
 * Moves values between the Lua stack and C++ for the gui bindings. The check functions return a
 * value or raise a Lua error, and pushHandle and releaseHandle take and give back the one
 * reference a handle holds. Handles are told from other userdata by a registry table keyed by
 * class metatable, so a class has to go through recordClassMetatable before pushHandle can make
 * handles of it. Errors take the function's name from upvalue 1, which setNamedFunctions fills.
 */
#include "gui/lua/gui_lua_args.h"

#include "core/log/SGLog.h"
#include "gui/widget/Widget.h"
#include "scripting/lua/lua_numbers.h"
#include "scripting/lua/tolua_arg_check.h"

#include <cstdlib>
#include <cstring>

namespace gui_lua
{

void setNamedFunctions(lua_State* L, const luaL_Reg* functions)
{
    luaL_checkstack(L, 2, "too many upvalues");
    // A null list is accepted and sets nothing; otherwise the list ends at the entry with a null
    // name.
    for (; functions != nullptr && functions->name != nullptr; ++functions)
    {
        lua_pushstring(L, functions->name);
        // The closure pops the name and keeps it as upvalue 1, where functionName looks for it;
        // the table is then at -2 again.
        lua_pushcclosure(L, functions->func, 1);
        lua_setfield(L, -2, functions->name);
    }
}

const char* functionName(lua_State* L)
{
    // Checked before reading: converting a number upvalue would change it in place.
    if (lua_type(L, lua_upvalueindex(1)) != LUA_TSTRING)
    {
        return "?";
    }
    // The text belongs to the string held by the running closure, so it is good for the length of
    // the call without a copy.
    return lua_tostring(L, lua_upvalueindex(1));
}

void argumentError(lua_State* L, int index, const char* expected)
{
    const char* name = functionName(L);
    const char* provided = luaL_typename(L, index);
    lua_Debug call;
    // Level 0 is the running function itself; Lua reports "method" only for calls written with a
    // colon.
    const bool isMethodCall = lua_getstack(L, 0, &call) != 0 &&
                              lua_getinfo(L, "n", &call) != 0 && call.namewhat != nullptr &&
                              std::strcmp(call.namewhat, "method") == 0;
    // In w:setZOrder("x") the bad value is at index 2 but is shown as argument 1, the way the
    // script's author counts. A bad w is index 1, shown as 0, and gets the self message instead.
    const int shownIndex = isMethodCall ? index - 1 : index;
    if (shownIndex == 0)
    {
        luaL_error(L, "calling '%s' on bad self (%s expected, got %s)", name, expected, provided);
    }
    luaL_error(L, "bad argument #%d to '%s' (%s expected, got %s)", shownIndex, name, expected,
               provided);
    std::abort(); // not reached: luaL_error raises
}

void selfError(lua_State* L)
{
    engine2d::raiseSelfError(L, functionName(L));
    std::abort(); // not reached: the error raises
}

lua_Number checkNumber(lua_State* L, int index)
{
    // lua_tonumber answers 0 for what it cannot convert, so without this test a bad argument would
    // pass as zero.
    if (!lua_isnumber(L, index))
    {
        argumentError(L, index, "number");
    }
    return lua_tonumber(L, index);
}

lua_Integer checkInteger(lua_State* L, int index)
{
    if (!lua_isnumber(L, index))
    {
        argumentError(L, index, "number");
    }
    // A number with a fraction passes the test above and loses the fraction here; it raises no
    // error.
    return lua_tointeger(L, index);
}

lua_Number optNumber(lua_State* L, int index, lua_Number defaultValue)
{
    // Only nil or a missing argument gives the default; a value of a wrong type, false included,
    // still raises.
    return lua_isnoneornil(L, index) ? defaultValue : checkNumber(L, index);
}

lua_Integer optInteger(lua_State* L, int index, lua_Integer defaultValue)
{
    return lua_isnoneornil(L, index) ? defaultValue : checkInteger(L, index);
}

void pushHandle(lua_State* L, engine2d::SGObject* object, const char* className)
{
    if (object == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    // The metatable is looked up before the userdata is made, so a wrong name costs no allocation
    // and takes no reference.
    luaL_getmetatable(L, className);
    if (!isClassMetatable(L, -1))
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
    // Retained after the allocation, which can raise, and before the metatable brings in the
    // collector: a failed allocation leaks no reference, and a collected handle has one to give
    // back.
    object->retain();
    // Puts the metatable on top, where lua_setmetatable pops it, and leaves the handle as the
    // single result.
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
}

namespace
{

// Its address keys the registry's table from class metatable to class name.
const char kClassMetatablesKey = 0;

// Pushes the table from class metatable to class name, made on first use.
void pushClassMetatables(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kClassMetatablesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlightuserdata(L, const_cast<char*>(&kClassMetatablesKey));
    // lua_rawset consumes this copy and the key, so the new table itself stays on the stack for
    // the caller.
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// The object slot of a handle of the module, or null for any other value.
engine2d::SGObject** toHandleSlot(lua_State* L, int index)
{
    // lua_getmetatable pushes nothing when there is no metatable, so this return leaves the stack
    // as it was. Light userdata is a different type and is turned away here too.
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
    {
        return nullptr;
    }
    const bool isHandle = isClassMetatable(L, -1);
    // Popped before the slot is read, so that a negative index counts from the same top as at the
    // call.
    lua_pop(L, 1);
    if (!isHandle)
    {
        return nullptr;
    }
    return static_cast<engine2d::SGObject**>(lua_touserdata(L, index));
}

} // namespace

void recordClassMetatable(lua_State* L, const char* className)
{
    // The caller's metatable stays on top afterwards: the copy becomes the key, the class name the
    // value, and the final pop removes the registry's table.
    lua_pushvalue(L, -1);
    pushClassMetatables(L);
    lua_insert(L, -2);
    lua_pushstring(L, className);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

bool isClassMetatable(lua_State* L, int index)
{
    if (!lua_istable(L, index))
    {
        return false;
    }
    // The pushes below would shift a relative index, so it is made absolute: with five values on
    // the stack, -1 becomes 5. Pseudo-indices do not move and are kept.
    index = index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
    pushClassMetatables(L);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    // Recorded metatables map to their name, a string; any other table finds nil.
    const bool isClass = lua_isstring(L, -1) != 0;
    lua_pop(L, 2);
    return isClass;
}

engine2d::SGObject* toHandleObject(lua_State* L, int index)
{
    engine2d::SGObject** slot = toHandleSlot(L, index);
    return slot != nullptr ? *slot : nullptr;
}

bool isReleasedHandle(lua_State* L, int index)
{
    engine2d::SGObject** slot = toHandleSlot(L, index);
    // Tells a released handle from a foreign value, which toHandleObject answers with null alike.
    return slot != nullptr && *slot == nullptr;
}

void releaseHandle(lua_State* L, int index)
{
    engine2d::SGObject** slot = toHandleSlot(L, index);
    if (slot != nullptr && *slot != nullptr)
    {
        // Cleared first: a script that calls __gc itself leaves a handle that holds nothing.
        engine2d::SGObject* object = *slot;
        *slot = nullptr;
        object->release();
    }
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
    // The address is that of a Widget, so it is cast to that type first and the return converts it
    // to the base; a direct cast to the base would skip any pointer adjustment.
    return static_cast<gui::Widget*>(pointer);
}

bool optFlag(lua_State* L, int index, bool defaultValue)
{
    // lua_toboolean alone would read 0 as true and nil as false; here both leave the default.
    return lua_isboolean(L, index) ? lua_toboolean(L, index) != 0 : defaultValue;
}

bool checkBoolean(lua_State* L, int index)
{
    if (!lua_isboolean(L, index))
    {
        argumentError(L, index, "boolean");
    }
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
    // Metatables are compared by identity. An unregistered type name pushes nil, which equals no
    // metatable.
    const bool isSame = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return isSame;
}

float checkFloat(lua_State* L, int index)
{
    return engine2d::luaNumberToFloat(checkNumber(L, index));
}

uint8_t toByte(double value)
{
    // Values wrap instead of being clamped: 256 becomes 0 and 300 becomes 44.
    return static_cast<uint8_t>(engine2d::luaNumberLow32Bits(value) & 0xFF);
}

uint8_t fractionToByte(double fraction)
{
    // 1.0 gives 255, and 0.5 gives 127 because 127.5 is truncated.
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
    // With index 2, a point object makes nextIndex 3, while two numbers make it 4.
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
    // Follows the rule of checkPoint, so the two can be chained: a point object at 2 hands on 3,
    // and a size given as two numbers from there hands on 5.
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
    // Each component has its own default, so a lone 255 gives an opaque red.
    color.r = toByte(optNumber(L, index, 0));
    color.g = toByte(optNumber(L, index + 1, 0));
    color.b = toByte(optNumber(L, index + 2, 0));
    color.a = toByte(optNumber(L, index + 3, 255));
    return color;
}

gui::Color checkColorFractions(lua_State* L, int index)
{
    gui::Color color{};
    if (readColorValue(L, index, color))
    {
        return color;
    }
    color.r = fractionToByte(optNumber(L, index, 0));
    color.g = fractionToByte(optNumber(L, index + 1, 0));
    color.b = fractionToByte(optNumber(L, index + 2, 0));
    color.a = fractionToByte(optNumber(L, index + 3, 1));
    return color;
}

std::string checkString(lua_State* L, int index)
{
    if (!lua_isstring(L, index))
    {
        argumentError(L, index, "string");
    }
    size_t size = 0;
    // Converts a number to a string in place on the stack. The size is taken along so that zero
    // bytes inside the text survive.
    const char* text = lua_tolstring(L, index, &size);
    return std::string(text, size);
}

} // namespace gui_lua
