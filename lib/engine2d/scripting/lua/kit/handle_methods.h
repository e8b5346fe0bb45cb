#pragma once

#include "scripting/lua/kit/ScriptArgs.h"
#include "scripting/lua/kit/ownership.h"

#include <lua.hpp>

#include <string>
#include <type_traits>

namespace engine2d
{

// The class of a member function pointer, and the type of its one parameter.
template <typename Member> struct MemberTraits;
template <typename R, typename C, typename... A> struct MemberTraits<R (C::*)(A...)>
{
    using Class = C;
};
template <typename R, typename C, typename... A> struct MemberTraits<R (C::*)(A...) const>
{
    using Class = C;
};
template <typename Member> struct MemberParameter;
template <typename R, typename C, typename P> struct MemberParameter<R (C::*)(P)>
{
    using Type = std::decay_t<P>;
};

// Methods of handle classes (MetatableKind::kHandle, set FunctionNaming::kNamed) made from
// one member function each: calls without arguments and the properties of a class. Self is
// argument 1, a handle of the member's class: a released handle raises the self error, any
// other value fails expecting ObjectName. Object arguments are handles too, nil for null, and
// fail expecting ObjectName as well. Counting says how failures number the arguments.
template <const char* ObjectName, ArgumentCounting Counting = ArgumentCounting::kAsGiven>
struct HandleMethods
{
    template <auto Member> using Class = typename MemberTraits<decltype(Member)>::Class;
    template <auto Member> using Parameter = typename MemberParameter<decltype(Member)>::Type;

    static ScriptArgs arguments(lua_State* L)
    {
        return ScriptArgs(L, nullptr, Counting);
    }
    template <auto Member> static Class<Member>* self(const ScriptArgs& args)
    {
        return args.handleSelf<Class<Member>>(ObjectName);
    }

    // member(): no results.
    template <auto Member> static int call(lua_State* L)
    {
        (self<Member>(arguments(L))->*Member)();
        return 0;
    }

    // The member's result as a boolean, an integer or a number.
    template <auto Member> static int getBoolean(lua_State* L)
    {
        lua_pushboolean(L, (self<Member>(arguments(L))->*Member)());
        return 1;
    }
    template <auto Member> static int getInteger(lua_State* L)
    {
        lua_pushinteger(L, static_cast<lua_Integer>((self<Member>(arguments(L))->*Member)()));
        return 1;
    }
    template <auto Member> static int getNumber(lua_State* L)
    {
        lua_pushnumber(L, static_cast<lua_Number>((self<Member>(arguments(L))->*Member)()));
        return 1;
    }

    // member(argument 2): a boolean, an integer (lua_tointeger's reading), a number or a
    // string, each required.
    template <auto Member> static int setBoolean(lua_State* L)
    {
        const ScriptArgs args = arguments(L);
        Class<Member>* object = self<Member>(args);
        (object->*Member)(args.boolean(2));
        return 0;
    }
    template <auto Member> static int setInteger(lua_State* L)
    {
        const ScriptArgs args = arguments(L);
        Class<Member>* object = self<Member>(args);
        (object->*Member)(static_cast<Parameter<Member>>(args.integer(2)));
        return 0;
    }
    template <auto Member> static int setNumber(lua_State* L)
    {
        const ScriptArgs args = arguments(L);
        Class<Member>* object = self<Member>(args);
        (object->*Member)(static_cast<Parameter<Member>>(args.number(2)));
        return 0;
    }
    template <auto Member> static int setString(lua_State* L)
    {
        const ScriptArgs args = arguments(L);
        Class<Member>* object = self<Member>(args);
        size_t size = 0;
        const char* text = args.text(2, size);
        (object->*Member)(std::string(text, size));
        return 0;
    }

    // member(argument 2): a handle of the parameter's class, or nil for null.
    template <auto Member> static int setObject(lua_State* L)
    {
        const ScriptArgs args = arguments(L);
        Class<Member>* object = self<Member>(args);
        using Object = std::remove_pointer_t<Parameter<Member>>;
        (object->*Member)(args.handle<Object>(2, ObjectName, true));
        return 0;
    }

    // The member's result as a handle of the class ClassName; nil for null.
    template <auto Member, const char* ClassName> static int getObject(lua_State* L)
    {
        pushHandle(L, (self<Member>(arguments(L))->*Member)(), ClassName);
        return 1;
    }
};

} // namespace engine2d
