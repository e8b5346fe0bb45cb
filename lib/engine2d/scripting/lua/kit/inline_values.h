#pragma once

#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/kit/value_views.h"

#include <lua.hpp>

#include <new>
#include <type_traits>
#include <utility>

namespace engine2d
{

// Values of the bound value types (points, sizes, rectangles, colours...) that scripts make
// and that getters return by value, held inside their own userdata: the block starts with the
// object pointer every bound userdata starts with, pointing at the value further in the same
// block. Making one is one Lua allocation, with no native new, no entry in the runtime's
// ownership table and no collector lookup: the value goes with its userdata. A delete or a
// collector called by hand only clears the pointer, so the value reads as deleted from then
// on. Types with a destructor to run, or aligned beyond a pointer, stay native values the
// collector deletes (pushToluaOwned).
struct InlineValueHeader
{
    // The value right after the header; null once deleted or collected.
    void* value;
    // kInlineValueMarker: tells this block from the other kinds of the same size.
    const void* marker;
};

extern const char kInlineValueMarker;

template <typename T>
inline constexpr bool kIsHeldInline =
    std::is_trivially_destructible_v<T> && alignof(T) <= alignof(InlineValueHeader);

// Gives the new userdata on top the metatable of the type and no peer, as the runtime's push
// does; replaces it with nil when no such type is registered.
void setInlineValueClass(lua_State* L, const char* typeName);

// Pushes a userdata holding a T constructed from the arguments, with no class yet.
template <typename T, typename... Arguments>
T* pushInlineValueBlock(lua_State* L, Arguments&&... arguments)
{
    auto* header =
        static_cast<InlineValueHeader*>(lua_newuserdata(L, sizeof(InlineValueHeader) + sizeof(T)));
    T* value = new (header + 1) T(std::forward<Arguments>(arguments)...);
    header->value = value;
    header->marker = &kInlineValueMarker;
    return value;
}

// Pushes a new value of the type, T constructed from the arguments, that the script's
// collection frees; returns the value.
template <typename T, typename... Arguments>
T* pushNewValue(lua_State* L, const char* typeName, Arguments&&... arguments)
{
    if constexpr (kIsHeldInline<T>)
    {
        T* value = pushInlineValueBlock<T>(L, std::forward<Arguments>(arguments)...);
        setInlineValueClass(L, typeName);
        return value;
    }
    else
    {
        T* value = new T(std::forward<Arguments>(arguments)...);
        pushToluaOwned(L, value, typeName);
        return value;
    }
}

// pushNewValue for the direct form of a class call (direct_class_calls.h), which runs inside the
// class-call event with the class table at index 1. A value held inline takes the class
// metatable from that table, and no peer from its birth: a new userdata shares the environment
// of the running C function, and the event's is the registry (TOLUA_NOPEER). Three Lua calls
// where pushNewValue needs a lookup by name and two more.
template <typename T, typename... Arguments>
T* pushNewValueInClassCall(lua_State* L, [[maybe_unused]] const char* typeName,
                           Arguments&&... arguments)
{
    if constexpr (kIsHeldInline<T>)
    {
        T* value = pushInlineValueBlock<T>(L, std::forward<Arguments>(arguments)...);
        lua_getmetatable(L, 1);
        lua_setmetatable(L, -2);
        return value;
    }
    else
    {
        return pushNewValue<T>(L, typeName, std::forward<Arguments>(arguments)...);
    }
}

// Whether the value at the index is a userdata holding its value inline, live or deleted.
inline bool isInlineValue(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA ||
        lua_objlen(L, index) <= sizeof(InlineValueHeader))
    {
        return false;
    }
    const auto* header = static_cast<const InlineValueHeader*>(lua_touserdata(L, index));
    return header->marker == &kInlineValueMarker &&
           (header->value == header + 1 || header->value == nullptr);
}

// Leaves the inline value at the index deleted: its userdata keeps no pointer, nor do its
// views.
inline void forgetInlineValue(lua_State* L, int index)
{
    forgetValueViews(L, index);
    static_cast<InlineValueHeader*>(lua_touserdata(L, index))->value = nullptr;
}

} // namespace engine2d
