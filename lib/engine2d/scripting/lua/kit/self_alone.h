#pragma once

#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/usertype_check.h"

#include <tolua++.h>

#include <typeinfo>

namespace engine2d
{

// The object of a method called with self alone (body:getPosition()), the frequent call of a
// getter whose arguments are all optional placeholders: self checked as the generated self checks
// are (usertype_check.h), with a cache of the caller's own, and live. Null for every other call
// (arguments after self; a self of another type, nil or dead), which the caller hands to its full
// checks for their result or error. Generated getters of that shape are entered this way too.
[[gnu::always_inline]] inline void* selfAloneObject(UsertypeCheckCache& cache, lua_State* L,
                                                    const char* type)
{
    tolua_Error error;
    void* object = nullptr;
    if (lua_gettop(L) != 1 || readUsertypeCached(cache, L, 1, type, 0, &error, object) == 0)
    {
        return nullptr;
    }
    return object;
}

// What a call site of handleSelfAlone found last: a metatable of a handle class and the dynamic
// type of an object of the wanted class under it. The table of handle classes made for a new
// state drops what every cache holds, as a module opening does.
struct HandleCheckCache
{
    const lua_State* state = nullptr;
    unsigned int generation = 0;
    const void* metatable = nullptr;
    const std::type_info* type = nullptr;
};

// What handleSelfAlone does past a cache miss: the full check of self, which reads its type and
// metatable and asks whether that is a handle class, and remembers the metatable and the
// object's dynamic type for the next call.
template <typename T>
[[gnu::noinline]] T* handleSelfAloneOnMiss(HandleCheckCache& cache, lua_State* L)
{
    if (lua_type(L, 1) != LUA_TUSERDATA || lua_getmetatable(L, 1) == 0)
    {
        return nullptr;
    }
    const void* metatable = lua_topointer(L, -1);
    const bool isHandle = isHandleClass(L, -1);
    lua_pop(L, 1);
    SGObject* object = isHandle ? static_cast<HandleBlock*>(lua_touserdata(L, 1))->object : nullptr;
    T* result = object != nullptr ? dynamic_cast<T*>(object) : nullptr;
    if (result != nullptr)
    {
        cache = {L, usertype_check_detail::moduleGeneration, metatable, &typeid(*object)};
    }
    return result;
}

// The object of a handle method called with self alone, the frequent call of a getter whose
// arguments are all optional, as a T; null for every other call (arguments after self, a self
// that is no handle or no T, a released handle), which the caller hands to its full checks. A
// handle block (ownership.h) made with the metatable found last, holding an object of the
// dynamic type found last, is taken from the block alone: any value that is no full userdata has
// no block size, and a block of another kind does not hold its own address.
template <typename T>
[[gnu::always_inline]] inline T* handleSelfAlone(HandleCheckCache& cache, lua_State* L)
{
    if (lua_gettop(L) != 1)
    {
        return nullptr;
    }
    const auto* block = static_cast<const HandleBlock*>(lua_touserdata(L, 1));
    const bool isKnown = block != nullptr && cache.metatable != nullptr && cache.state == L &&
                         cache.generation == usertype_check_detail::moduleGeneration &&
                         lua_objlen(L, 1) == sizeof(HandleBlock) && block->self == block &&
                         block->classTag == cache.metatable;
    SGObject* object = isKnown ? block->object : nullptr;
    if (object != nullptr && &typeid(*object) == cache.type)
    {
        return static_cast<T*>(object);
    }
    return handleSelfAloneOnMiss<T>(cache, L);
}

} // namespace engine2d
