/*
 * Lets Lua hold an engine object through a userdata that owns one reference to it, taken in
 * pushHandle and given back in releaseHandle. The handle readers go through handleSlot, which
 * checks the metatable before the memory is read as a handle. A null slot is the shared sign that
 * the reference has already been given back.
 */
#include "scripting/lua/kit/ownership.h"

#include "core/log/SGLog.h"

namespace engine2d
{

namespace
{

// The object slot of a handle, or null for any other value.
SGObject** handleSlot(lua_State* L, int index)
{
    // lua_getmetatable pushes nothing when it returns 0, so this early return leaves the stack
    // balanced.
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
    {
        return nullptr;
    }
    const bool isHandle = isHandleClass(L, -1);
    lua_pop(L, 1);
    return isHandle ? static_cast<SGObject**>(lua_touserdata(L, index)) : nullptr;
}

} // namespace

bool isCollectedOwned(lua_State* L, int index, const char* className)
{
    auto* box = static_cast<OwnedBox*>(luaL_testudata(L, index, className));
    return box != nullptr && box->object == nullptr;
}

void pushHandle(lua_State* L, SGObject* object, const char* className)
{
    if (object == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    luaL_getmetatable(L, className);
    if (!isHandleClass(L, -1))
    {
        lua_pop(L, 1);
        SGLogError("script binding: \"%s\" is no handle class; no handle made", className);
        lua_pushnil(L);
        return;
    }
    auto* block = static_cast<HandleBlock*>(lua_newuserdata(L, sizeof(HandleBlock)));
    *block = {object, lua_topointer(L, -2), block};
    // Retained only after the allocation, which may raise a Lua error and would then leave a
    // reference that no handle gives back.
    object->retain();
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
}

SGObject* handleObject(lua_State* L, int index)
{
    SGObject** slot = handleSlot(L, index);
    return slot != nullptr ? *slot : nullptr;
}

bool isReleasedHandle(lua_State* L, int index)
{
    SGObject** slot = handleSlot(L, index);
    return slot != nullptr && *slot == nullptr;
}

void releaseHandle(lua_State* L, int index)
{
    SGObject** slot = handleSlot(L, index);
    if (slot != nullptr && *slot != nullptr)
    {
        // Cleared first: a script that calls __gc itself leaves a handle that holds nothing.
        SGObject* object = *slot;
        *slot = nullptr;
        object->release();
    }
}

} // namespace engine2d
