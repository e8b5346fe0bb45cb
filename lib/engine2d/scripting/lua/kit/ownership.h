#pragma once

#include "core/base/SGObject.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

#include <memory>

namespace engine2d
{

// How values reach scripts, by who owns what they hold.

// An engine object through the reference tables: nil for null, else its one userdata, typed
// by the Lua type recorded for its dynamic class or by typeName. The generated code reads
// objects back with a plain pointer cast, so every bound class keeps SGObject at the start of
// its first base chain.
template <typename T> void pushEngineObject(lua_State* L, T* object, const char* typeName)
{
    SGObject* base = object;
    toluafix_push_sgobject(L, base == nullptr ? -1 : static_cast<int>(base->getUniqueId()),
                           base == nullptr ? nullptr : base->getScriptRefIdPointer(), base,
                           typeName);
}

// A new value of a tolua type that Lua owns: the type's collector deletes it with the
// userdata (tolua_register_gc). Takes the value.
template <typename T> void pushToluaOwned(lua_State* L, T* value, const char* typeName)
{
    tolua_pushusertype(L, value, typeName);
    tolua_register_gc(L, lua_gettop(L));
}

// Lua-owned objects of a metatable class (registered with MetatableKind::kOwned): the
// userdata holds the object, its __gc deletes it once, after which the userdata holds none.
struct OwnedBox
{
    void* object;
    void (*destroy)(void* object);
};

// Pushes a userdata of the class owning the object; nil for null. Should the userdata's
// allocation raise, the object is deleted.
template <typename T> void pushOwned(lua_State* L, std::unique_ptr<T> object, const char* className)
{
    if (object == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    auto* box = static_cast<OwnedBox*>(lua_newuserdata(L, sizeof(OwnedBox)));
    box->object = object.release();
    box->destroy = [](void* owned) { delete static_cast<T*>(owned); };
    luaL_getmetatable(L, className);
    lua_setmetatable(L, -2);
}

// The object of the class's userdata at the index; null for any other value and for one
// already collected.
template <typename T> T* ownedObject(lua_State* L, int index, const char* className)
{
    auto* box = static_cast<OwnedBox*>(luaL_testudata(L, index, className));
    return box != nullptr ? static_cast<T*>(box->object) : nullptr;
}
// Whether the value at the index is a userdata of the class whose object was collected.
bool isCollectedOwned(lua_State* L, int index, const char* className);

// The block of a handle: the object first (null once released), then the address of the
// metatable the handle was made with and the block's own address. A cached check of self
// (self_alone.h) takes a block of this size holding both as the handle of that class, with no
// lookup of the metatable; the size differs from tolua's tagged userdata (tagged_userdata.h), so
// neither is taken for the other.
struct HandleBlock
{
    SGObject* object;
    const void* classTag;
    const HandleBlock* self;
};

// Handles of engine objects (metatable classes of MetatableKind::kHandle): the userdata keeps
// the object retained until its __gc releases it. A null object, or a name that is no handle
// class, pushes nil (the latter logged: without the class's __gc nothing would release it).
void pushHandle(lua_State* L, SGObject* object, const char* className);
// The object of a handle at the index; null for any other value and for a released handle.
SGObject* handleObject(lua_State* L, int index);
// Whether the value at the index is a handle whose object was released.
bool isReleasedHandle(lua_State* L, int index);
// Releases the handle's object once: the handle holds null afterwards.
void releaseHandle(lua_State* L, int index);
// Whether the value at the index is the metatable of a handle class.
bool isHandleClass(lua_State* L, int index);
// The name of the handle class whose metatable is at the index; null for any other value.
const char* handleClassName(lua_State* L, int index);

// A value userdata (MetatableKind::kValue): a copy of a plain value with the type's
// metatable; returns the copy Lua holds.
template <typename T> T* pushValue(lua_State* L, const T& value, const char* typeName)
{
    auto* storage = static_cast<T*>(lua_newuserdata(L, sizeof(T)));
    *storage = value;
    luaL_getmetatable(L, typeName);
    lua_setmetatable(L, -2);
    return storage;
}

// Two numbers; returns 2, the count of results.
inline int pushPair(lua_State* L, lua_Number first, lua_Number second)
{
    lua_pushnumber(L, first);
    lua_pushnumber(L, second);
    return 2;
}

} // namespace engine2d
