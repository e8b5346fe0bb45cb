#pragma once

#include "core/math/SGRect.h"
#include "core/sprite_nodes/SGSprite.h"
#include "scripting/lua/kit/inline_values.h"
#include "support/hand_written_node_functions.h"

#include <lua.hpp>

#include <new>

// Minimal hand-written lua_CFunctions that make geometry values, what the bound constructors and
// value getters are measured against: each pushes a userdata laid out as the bindings' values
// are (kit/inline_values.h), with the metatable its last upvalue holds and no peer check.
namespace engine2d_bench
{

inline engine2d::SGRect* handPushRect(lua_State* L, const engine2d::SGRect& rect, int metatable)
{
    auto* header = static_cast<engine2d::InlineValueHeader*>(
        lua_newuserdata(L, sizeof(engine2d::InlineValueHeader) + sizeof(engine2d::SGRect)));
    auto* value = new (header + 1) engine2d::SGRect(rect);
    header->value = value;
    header->marker = &engine2d::kInlineValueMarker;
    lua_pushvalue(L, metatable);
    lua_setmetatable(L, -2);
    return value;
}

// SGRect(x, y, width, height); upvalue 1: the SGRect metatable.
inline int handNewRect(lua_State* L)
{
    const engine2d::SGRect rect(static_cast<float>(luaL_checknumber(L, 1)),
                                static_cast<float>(luaL_checknumber(L, 2)),
                                static_cast<float>(luaL_checknumber(L, 3)),
                                static_cast<float>(luaL_checknumber(L, 4)));
    handPushRect(L, rect, lua_upvalueindex(1));
    return 1;
}

// sprite:getTextureRect(); upvalue 1: the SGSprite metatable, upvalue 2: the SGRect one.
inline int handGetTextureRect(lua_State* L)
{
    handPushRect(L, handCheckedSelf<engine2d::SGSprite>(L)->getTextureRect(),
                 lua_upvalueindex(2));
    return 1;
}

} // namespace engine2d_bench
