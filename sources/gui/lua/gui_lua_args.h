#pragma once

#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"
#include "gui/gui_types.h"

#include <lua.hpp>

#include <string>

namespace gui_lua
{

// Records the metatable at the top of the stack as the class metatable of that name. The
// record lives beside the metatables, which hold only their collector and method table; it
// tells the module's own handles apart from any other userdata.
void recordClassMetatable(lua_State* L, const char* className);
// Whether the value at the index is a class metatable of the module.
bool isClassMetatable(lua_State* L, int index);

// Sets each function of the list on the table at the top of the stack, as a closure whose
// upvalue is its name: the name its errors give, whatever the script calls it by.
void setNamedFunctions(lua_State* L, const luaL_Reg* functions);

// The name the running function was set under; "?" for one set otherwise.
const char* functionName(lua_State* L);

// Raise "bad argument #<index> to '<function>' (<expected> expected, got <type>)", counting
// the arguments of a method call after its self, as the runtime's own checks do.
[[noreturn]] void argumentError(lua_State* L, int index, const char* expected);
// Raise "invalid 'self' in function '<function>'".
[[noreturn]] void selfError(lua_State* L);

// Required and optional numbers (numeric strings too), raising argumentError otherwise.
lua_Number checkNumber(lua_State* L, int index);
lua_Integer checkInteger(lua_State* L, int index);
lua_Number optNumber(lua_State* L, int index, lua_Number defaultValue);
lua_Integer optInteger(lua_State* L, int index, lua_Integer defaultValue);

// Pushes an object handle: the object retained, in a pointer-sized userdata with the named
// metatable. A null object, or a name that is no class metatable of the module, pushes nil
// (the latter logged).
void pushHandle(lua_State* L, engine2d::SGObject* object, const char* className);

// The object of the handle at the index; null for any other value and for a handle whose
// object its __gc already released.
engine2d::SGObject* toHandleObject(lua_State* L, int index);
// Releases the handle's object once: the handle holds null afterwards.
void releaseHandle(lua_State* L, int index);
bool isReleasedHandle(lua_State* L, int index);

// The object of the handle at the index, null for nil when nil is allowed. A value that is
// no live handle of the module, or a handle whose object is not a T, raises argumentError
// naming the expected class.
template <typename T>
T* checkObject(lua_State* L, int index, const char* className, bool isNilAllowed = false)
{
    if (isNilAllowed && lua_isnoneornil(L, index))
    {
        return nullptr;
    }
    T* object = dynamic_cast<T*>(toHandleObject(L, index));
    if (object == nullptr)
    {
        argumentError(L, index, className);
    }
    return object;
}
template <typename T> T* optObject(lua_State* L, int index, const char* className)
{
    return checkObject<T>(L, index, className, true);
}

// A light handle: the live widget the light userdata points at, or null when the argument
// is no light userdata or the widget is gone.
engine2d::SGObject* toLightWidget(lua_State* L, int index);

// A flag: read only when the argument is a boolean.
bool optFlag(lua_State* L, int index, bool defaultValue = true);
// A required boolean.
bool checkBoolean(lua_State* L, int index);

// A point given as one "gui.UIPoint" or as two numbers; nextIndex gets the index after it.
engine2d::SGPoint checkPoint(lua_State* L, int index, int& nextIndex);
engine2d::SGSize checkSize(lua_State* L, int index, int& nextIndex);

// A colour given as an RGBA colour value or as four optional numbers: bytes (defaults 0, 0,
// 0, 255, low 8 bits kept) or fractions (defaults 0, 0, 0, 1, times 255 truncated).
gui::Color checkColorBytes(lua_State* L, int index);
gui::Color checkColorFractions(lua_State* L, int index);

// Value userdata of the module ("gui.UIPoint", ...): a new one with the named metatable, or
// the value at the index checked against it.
template <typename T> T* pushValue(lua_State* L, const T& value, const char* typeName)
{
    auto* storage = static_cast<T*>(lua_newuserdata(L, sizeof(T)));
    *storage = value;
    luaL_getmetatable(L, typeName);
    lua_setmetatable(L, -2);
    return storage;
}
template <typename T> T* checkValue(lua_State* L, int index, const char* typeName)
{
    void* value = luaL_testudata(L, index, typeName);
    if (value == nullptr)
    {
        argumentError(L, index, typeName);
    }
    return static_cast<T*>(value);
}

// A string argument as std::string (numbers as their text).
std::string checkString(lua_State* L, int index);

} // namespace gui_lua
