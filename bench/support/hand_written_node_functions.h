#pragma once

#include "core/node/SGNode.h"

#include <lua.hpp>

// Minimal hand-written lua_CFunctions over a node, what bound calls are measured against. Each
// is a closure whose first upvalue is the metatable self must carry; it checks self by that
// identity and its arguments as numbers, then calls the engine.
namespace engine2d_bench
{

// Self as a T: the userdata must carry the metatable in the first upvalue, and holds a T*.
template <typename T> T* handCheckedSelf(lua_State* L)
{
    if (lua_getmetatable(L, 1) == 0 || !lua_rawequal(L, -1, lua_upvalueindex(1)))
    {
        luaL_error(L, "self of the wrong type");
    }
    lua_pop(L, 1);
    return *static_cast<T**>(lua_touserdata(L, 1));
}

inline engine2d::SGNode* handCheckedNode(lua_State* L)
{
    return handCheckedSelf<engine2d::SGNode>(L);
}

inline int handSetPosition(lua_State* L)
{
    engine2d::SGNode* node = handCheckedNode(L);
    node->setPosition(static_cast<float>(luaL_checknumber(L, 2)),
                      static_cast<float>(luaL_checknumber(L, 3)));
    return 0;
}

inline int handSetRotation(lua_State* L)
{
    handCheckedNode(L)->setRotation(static_cast<float>(luaL_checknumber(L, 2)));
    return 0;
}

inline int handGetPosition(lua_State* L)
{
    const engine2d::SGPoint& position = handCheckedNode(L)->getPosition();
    lua_pushnumber(L, position.x);
    lua_pushnumber(L, position.y);
    return 2;
}

inline int handGetPositionX(lua_State* L)
{
    lua_pushnumber(L, handCheckedNode(L)->getPositionX());
    return 1;
}

} // namespace engine2d_bench
