#pragma once

#include "gui/lua/gui_lua_args.h"

#include <lua.hpp>

#include <type_traits>

namespace gui_lua
{

// The metatable names that methods return objects under.
inline constexpr char kTextureClass[] = "gui.Texture";
inline constexpr char kSkinClass[] = "gui.Skin";
inline constexpr char kImageClass[] = "gui.Image";
inline constexpr char kTextImageClass[] = "gui.TextImage";
inline constexpr char kLabelImageClass[] = "gui.LabelImage";
inline constexpr char kWidgetClass[] = "gui.Widget";
inline constexpr char kStaticImageClass[] = "gui.StaticImage";
inline constexpr char kFrameClass[] = "gui.Frame";

// The class of a member function pointer.
template <typename Member> struct MemberClass;
template <typename R, typename C, typename... A> struct MemberClass<R (C::*)(A...)>
{
    using type = C;
};
template <typename R, typename C, typename... A> struct MemberClass<R (C::*)(A...) const>
{
    using type = C;
};

// The object a method is called on: the handle in argument 1, of the member's class. A
// handle whose object is released raises the self error, any other value an argument error.
template <typename T> T* self(lua_State* L)
{
    if (isReleasedHandle(L, 1))
    {
        selfError(L);
    }
    return checkObject<T>(L, 1, "gui object");
}

// Thin methods built from one member function each: a call without arguments, a boolean,
// integer or number property, and an object property.
template <auto Member> int callMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    (self<T>(L)->*Member)();
    return 0;
}

template <auto Member> int getBooleanMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    lua_pushboolean(L, (self<T>(L)->*Member)());
    return 1;
}

template <auto Member> int setBooleanMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    T* object = self<T>(L);
    (object->*Member)(checkBoolean(L, 2));
    return 0;
}

template <auto Member> int getIntegerMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    lua_pushinteger(L, static_cast<lua_Integer>((self<T>(L)->*Member)()));
    return 1;
}

template <auto Member, typename Value = int> int setIntegerMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    T* object = self<T>(L);
    (object->*Member)(static_cast<Value>(checkInteger(L, 2)));
    return 0;
}

template <auto Member> int getNumberMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    lua_pushnumber(L, static_cast<lua_Number>((self<T>(L)->*Member)()));
    return 1;
}

template <auto Member> int setNumberMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    T* object = self<T>(L);
    (object->*Member)(static_cast<float>(checkNumber(L, 2)));
    return 0;
}

template <auto Member> int setStringMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    T* object = self<T>(L);
    (object->*Member)(checkString(L, 2));
    return 0;
}

// Argument 2: a handle of the member's parameter type, or nil for a null object.
template <typename Member> struct ObjectParameter;
template <typename C, typename P> struct ObjectParameter<void (C::*)(P*)>
{
    using type = P;
};

template <auto Member> int setObjectMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    using P = typename ObjectParameter<decltype(Member)>::type;
    T* object = self<T>(L);
    (object->*Member)(optObject<P>(L, 2, "gui object"));
    return 0;
}

// The member's result pushed as a handle with the named metatable, nil for null.
template <auto Member, const char* ClassName> int getObjectMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    pushHandle(L, (self<T>(L)->*Member)(), ClassName);
    return 1;
}

} // namespace gui_lua
