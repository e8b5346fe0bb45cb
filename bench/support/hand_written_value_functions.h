#pragma once

#include "core/base/sg_color.h"
#include "core/math/SGRect.h"
#include "core/sprite_nodes/SGSprite.h"
#include "scripting/lua/kit/inline_values.h"
#include "support/hand_written_node_functions.h"

#include <lua.hpp>
#include <tolua++.h>

#include <cstddef>
#include <new>
#include <utility>

// Minimal hand-written lua_CFunctions that make values of the bound value types, what the bound
// constructors and value getters are measured against: each pushes a userdata laid out as the
// bindings' values are (kit/inline_values.h), with the metatable an upvalue holds and no peer
// check.
namespace engine2d_bench
{

template <typename Value> Value* handPushValue(lua_State* L, const Value& source, int metatable)
{
    auto* header = static_cast<engine2d::InlineValueHeader*>(
        lua_newuserdata(L, sizeof(engine2d::InlineValueHeader) + sizeof(Value)));
    auto* value = new (header + 1) Value(source);
    header->value = value;
    header->marker = &engine2d::kInlineValueMarker;
    lua_pushvalue(L, metatable);
    lua_setmetatable(L, -2);
    return value;
}

// The braces read the numbers from the first argument on, in order.
template <typename Value, std::size_t... kIndex>
Value handValueOfNumbers([[maybe_unused]] lua_State* L, std::index_sequence<kIndex...>)
{
    return Value{static_cast<float>(luaL_checknumber(L, static_cast<int>(kIndex) + 1))...};
}

// Value(number, ...) from kNumbers numbers (none: a value-initialised Value); upvalue 1: the
// value type's metatable.
template <typename Value, std::size_t kNumbers> int handNewValue(lua_State* L)
{
    handPushValue(L, handValueOfNumbers<Value>(L, std::make_index_sequence<kNumbers>()),
                  lua_upvalueindex(1));
    return 1;
}

// Value(other), other a value of the type; upvalue 1: the value type's metatable.
template <typename Value> int handCopyValue(lua_State* L)
{
    if (lua_getmetatable(L, 1) == 0 || !lua_rawequal(L, -1, lua_upvalueindex(1)))
    {
        luaL_error(L, "a value of the wrong type");
    }
    lua_pop(L, 1);
    handPushValue(L, **static_cast<const Value**>(lua_touserdata(L, 1)), lua_upvalueindex(1));
    return 1;
}

// Value(source), source a value of another type; upvalue 1: the value type's metatable,
// upvalue 2: the source type's.
template <typename Value, typename Source> int handConvertValue(lua_State* L)
{
    if (lua_getmetatable(L, 1) == 0 || !lua_rawequal(L, -1, lua_upvalueindex(2)))
    {
        luaL_error(L, "a value of the wrong type");
    }
    lua_pop(L, 1);
    handPushValue(L, Value(**static_cast<const Source**>(lua_touserdata(L, 1))),
                  lua_upvalueindex(1));
    return 1;
}

// sgColor3B() made with new and pushed by the runtime, which finds the value by its address from
// then on; the script deletes it.
inline int handNewNativeColor3B(lua_State* L)
{
    tolua_pushusertype(L, new engine2d::sgColor3B(), "sgColor3B");
    return 1;
}

// sprite:getTextureRect(); upvalue 1: the SGSprite metatable, upvalue 2: the SGRect one.
inline int handGetTextureRect(lua_State* L)
{
    handPushValue(L, handCheckedSelf<engine2d::SGSprite>(L)->getTextureRect(), lua_upvalueindex(2));
    return 1;
}

} // namespace engine2d_bench
