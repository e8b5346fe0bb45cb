#pragma once

#include "core/math/SGPoint.h"

#include <tolua++.h>

#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

namespace engine2d
{

class SGObject;

// One overload's argument check, in the binding library's terms: each step checks the next
// argument, and the first failure is kept for the error. A function tries its overloads in
// order and, when none matches, raises "error in function '<name>'." with the last failure.
class PhysicsArgs
{
public:
    PhysicsArgs(lua_State* L, const char* function) : m_state(L), m_function(function)
    {
    }

    // Argument 1: an object of the type (methods) or the class table (static functions).
    PhysicsArgs& self(const char* type);
    PhysicsArgs& classTable(const char* type);
    PhysicsArgs& number(bool optional = false);
    PhysicsArgs& boolean(bool optional = false);
    PhysicsArgs& string(bool optional = false);
    // An object of the type; notNil refuses nil.
    PhysicsArgs& object(const char* type, bool notNil = false);
    PhysicsArgs& table();
    PhysicsArgs& function();
    PhysicsArgs& anything();
    // True when every argument passed and nothing follows them. When they pass, a method whose
    // self holds no object (nil, or an object the engine destroyed) raises the self error.
    bool matches();

    // Raises the last failure; does not return.
    int fail();

    lua_State* state() const { return m_state; }

    template <typename T> T* selfObject() const
    {
        return static_cast<T*>(tolua_tousertype(m_state, 1, nullptr));
    }
    template <typename T> T* objectAt(int index) const
    {
        return static_cast<T*>(tolua_tousertype(m_state, index, nullptr));
    }
    float floatAt(int index, float fallback = 0.0f) const;
    int32_t int32At(int index, int32_t fallback = 0) const;
    bool boolAt(int index, bool fallback) const;
    SGPoint pointAt(int index) const;
    // The numbers of a vertex table x1, y1, x2, y2, ... up to the first nil, read without
    // metamethods; a value that is not a number counts as 0.
    std::vector<float> coordinatesAt(int index) const;

private:
    PhysicsArgs& check(bool passed);

    lua_State* m_state;
    const char* m_function;
    tolua_Error m_error{};
    int m_next = 1;
    bool m_passed = true;
    bool m_isMethod = false;
};

// A getter without arguments: its number or boolean.
template <typename Class, typename Value, Value (Class::*Getter)() const>
int getValueOf(lua_State* L, const char* type, const char* name)
{
    PhysicsArgs args(L, name);
    if (!args.self(type).matches())
    {
        return args.fail();
    }
    const Value value = (args.selfObject<Class>()->*Getter)();
    if constexpr (std::is_same_v<Value, bool>)
    {
        lua_pushboolean(L, value);
    }
    else
    {
        lua_pushnumber(L, static_cast<lua_Number>(value));
    }
    return 1;
}

// A setter of one number or boolean.
template <typename Class, typename Value, void (Class::*Setter)(Value)>
int setValueOf(lua_State* L, const char* type, const char* name)
{
    PhysicsArgs args(L, name);
    if constexpr (std::is_same_v<Value, bool>)
    {
        if (!args.self(type).boolean().matches())
        {
            return args.fail();
        }
        (args.selfObject<Class>()->*Setter)(args.boolAt(2, false));
    }
    else
    {
        if (!args.self(type).number().matches())
        {
            return args.fail();
        }
        if constexpr (std::is_integral_v<Value>)
        {
            (args.selfObject<Class>()->*Setter)(args.int32At(2));
        }
        else
        {
            (args.selfObject<Class>()->*Setter)(args.floatAt(2));
        }
    }
    return 0;
}

// Registers the class under its base with the functions of the table.
void registerPhysicsClass(lua_State* L, const char* name, const char* base,
                          const luaL_Reg* begin, const luaL_Reg* end);

// Pushes an engine object under its dynamic Lua type, else the type given; nil for null.
void pushPhysicsObject(lua_State* L, SGObject* object, const char* typeName);
// Pushes two numbers; returns 2.
int pushPair(lua_State* L, const SGPoint& point);
// Pushes a new SGPoint that Lua owns; returns 1.
int pushOwnedPoint(lua_State* L, const SGPoint& point);

} // namespace engine2d
