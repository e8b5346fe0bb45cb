#pragma once

#include "gui/lua/gui_method_templates.h"

namespace gui_lua
{

// Methods over the positions of cells, frames, pages and selections, which scripts count
// from 1 and the widgets from 0.

// The member's 0-based result plus 1 (so -1 for none gives 0).
template <auto Member> int getPositionMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    lua_pushinteger(L, static_cast<lua_Integer>((self<T>(L)->*Member)()) + 1);
    return 1;
}

// Argument 2 minus 1 to the member.
template <auto Member> int setPositionMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    T* object = self<T>(L);
    (object->*Member)(static_cast<int>(checkInteger(L, 2) - 1));
    return 0;
}

// The member's result for the position in argument 2 minus 1, as an integer.
template <auto Member> int positionToIntegerMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    T* object = self<T>(L);
    lua_pushinteger(L, (object->*Member)(static_cast<int>(checkInteger(L, 2) - 1)));
    return 1;
}

// The frame at the position in argument 2 minus 1, as a "gui.Frame" handle or nil.
template <auto Member> int getFrameMethod(lua_State* L)
{
    using T = typename MemberClass<decltype(Member)>::type;
    T* object = self<T>(L);
    pushHandle(L, (object->*Member)(static_cast<int>(checkInteger(L, 2) - 1)), kFrameClass);
    return 1;
}

} // namespace gui_lua
