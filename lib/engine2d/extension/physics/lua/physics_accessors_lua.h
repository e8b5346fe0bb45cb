#pragma once

#include "scripting/lua/kit/ToluaArgs.h"
#include "scripting/lua/kit/self_alone.h"

#include <type_traits>

namespace engine2d
{

// Bindings of the physics classes' plain accessors, registered as named closures so that
// their errors name the function as registered. Type is the class's Lua type.

// A getter without arguments: its number or boolean.
template <typename Class, typename Value, Value (Class::*Getter)() const>
int getValueOf(lua_State* L, const char* type)
{
    ToluaArgs args(L, nullptr);
    args.self(type).require();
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

// The object of a getter of two numbers, whose two placeholder numbers may follow self. Self
// alone, the frequent call, is read by its cached check; any other call takes the full checks,
// which raise its errors. Each getter passes a cache of its own.
template <typename Class>
Class* pairGetterSelf(lua_State* L, UsertypeCheckCache& cache, const char* type)
{
    if (void* object = selfAloneObject(cache, L, type))
    {
        return static_cast<Class*>(object);
    }
    ToluaArgs args(L, nullptr);
    args.self(type).number(true).number(true).require();
    return args.selfObject<Class>();
}

// A setter of one number or boolean; integers are truncated and saturated.
template <typename Class, typename Value, void (Class::*Setter)(Value)>
int setValueOf(lua_State* L, const char* type)
{
    ToluaArgs args(L, nullptr);
    if constexpr (std::is_same_v<Value, bool>)
    {
        args.self(type).boolean().require();
        (args.selfObject<Class>()->*Setter)(args.boolAt(2));
    }
    else if constexpr (std::is_integral_v<Value>)
    {
        args.self(type).number().require();
        (args.selfObject<Class>()->*Setter)(args.int32At(2));
    }
    else
    {
        args.self(type).number().require();
        (args.selfObject<Class>()->*Setter)(args.floatAt(2));
    }
    return 0;
}

} // namespace engine2d
